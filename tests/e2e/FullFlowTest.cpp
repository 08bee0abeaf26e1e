/*
 * Plays one scripted session from launch through the menus, two levels, the showroom and the
 * chooser, and checks the scene and saved state at fixed moments. runUntil takes times counted
 * from the start of the run, so the checks must stay in ascending order and in step with the
 * script. After each frame the fixture closes a full-screen ad that has been up long enough, which
 * lets the script carry on. Once the session is finished, the test reads the saved store and the
 * analytics database.
 */
#include <string>

#include "LaunchFlowFixture.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"
#include "runtime/session/GameSession.h"
#include "runtime/launcher/HeadlessRunner.h"
#include "sdk/analytics/AnalyticsReport.h"
#include "sdk/services/SdkServices.h"

namespace {

// The whole game from launch, headless, driven by tests/e2e/full-flow.txt.
// The test plays the one part of the player a script cannot: it closes each
// full-screen ad, an interstitial after a second and a rewarded ad once its
// reward is granted.
class FullFlow : public LaunchFlowFixture<> {
 protected:
  FullFlow() : LaunchFlowFixture("full-flow") {
    options_.scriptFile = std::string(PARKING_SOURCE_DIR) + "/tests/e2e/full-flow.txt";
  }
  void afterFrame() override { closeFinishedAd(); }
  engine::Store& store() { return engine::WorldStore::of(session_.world()); }

 private:
  void closeFinishedAd() {
    auto& ads = session_.world().findSystem<engine::SdkServices>()->simulatedAdMediation();
    const auto shownAd = ads.shownFullScreenAd();
    if (!shownAd) return;
    const bool rewarded = shownAd->format == engine::AdFormat::Rewarded;
    // The formats are judged differently: a rewarded ad without its reward stays up however long
    // it has been watched, while an interstitial goes at 1.0 s.
    if (rewarded ? shownAd->rewardGranted : shownAd->secondsWatched >= 1.0) ads.closeShownAd();
  }
};

TEST_F(FullFlow, FromLaunchThroughALevelTheShowroomAndTheSimpleChooserAndBack) {
  std::string error;
  ASSERT_TRUE(session_.start(options_, nullptr, error)) << error;
  EXPECT_EQ(scene(), "Loading");

  // Checks come in pairs around a scene change: still Loading at 5.9 s and MainMenu by 6.5 s pins
  // the change to that gap without depending on an exact frame.
  runUntil(5.9);
  EXPECT_EQ(scene(), "Loading");
  EXPECT_TRUE(GameConstants::of(session_.world()).policyPanelOn) << "consent accepted";
  runUntil(6.5);
  EXPECT_EQ(scene(), "MainMenu");

  runUntil(7.5);
  EXPECT_EQ(scene(), "LevelSelection") << "the play button opens it at once";
  runUntil(11.9);
  EXPECT_EQ(scene(), "LevelSelection") << "3 s behind the loading panel";
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
  runUntil(12.5);
  EXPECT_EQ(scene(), "GamePlay");
  EXPECT_EQ(GameConstants::of(session_.world()).activeLevel, 1);

  runUntil(29.9);
  // Fatal, because the later steps build on level 1 having been completed.
  ASSERT_TRUE(engine::Log::shared().contains("Level Complete")) << "parked in level 1";
  EXPECT_TRUE(shown("Canvas/LevelCompletePanel"));
  EXPECT_EQ(store().getInt(GameConstants::unlockedLevels), 2);
  runUntil(30.5);
  EXPECT_EQ(scene(), "GamePlay");
  EXPECT_EQ(GameConstants::of(session_.world()).activeLevel, 2) << "the next level";

  runUntil(39.9);
  EXPECT_EQ(scene(), "GamePlay");
  runUntil(40.5);
  EXPECT_EQ(scene(), "MainMenu");

  runUntil(41.5);
  EXPECT_EQ(scene(), "CharacterSelection");
  // The 19 s since the last check must hold the whole rewarded ad, from its showing to its closing
  // by closeFinishedAd().
  runUntil(60.5);
  EXPECT_EQ(store().getInt(GameConstants::car1), 1) << "vehicle 2 unlocked by the rewarded ad";
  EXPECT_TRUE(shown("Canvas/SelectButton"));
  runUntil(63.9);
  EXPECT_EQ(scene(), "CharacterSelection");
  EXPECT_EQ(GameConstants::of(session_.world()).activeCharacter, 2) << "set at the press";
  runUntil(64.5);
  EXPECT_EQ(scene(), "LevelSelection");
  runUntil(68.5);
  EXPECT_EQ(scene(), "GamePlay");
  EXPECT_TRUE(engine::Log::shared().contains("Start:character: 2"));

  runUntil(78.9);
  EXPECT_EQ(scene(), "MainMenu");
  runUntil(81.9);
  EXPECT_EQ(scene(), "MainMenu") << "the chooser opens 3 s after its button";
  runUntil(82.5);
  EXPECT_EQ(scene(), "VehicleSelection");
  runUntil(84.5);
  EXPECT_EQ(scene(), "LevelSelection");
  EXPECT_EQ(GameConstants::of(session_.world()).activeCharacter, 1) << "the saloon taken in the chooser";
  runUntil(85.5);
  EXPECT_EQ(scene(), "VehicleSelection") << "the back key of the level selection";
  runUntil(87.0);
  EXPECT_EQ(scene(), "MainMenu");

  session_.finish();
  EXPECT_EQ(engine::HeadlessRunner::closingLine(session_.elapsedSeconds(), scene()),
            "headless run ended after 87.0 s in scene MainMenu");
  // A second store opened on the same path shows what was really written, not what the running
  // session holds in memory.
  engine::Store saved(store().path());
  EXPECT_EQ(saved.getInt(GameConstants::unlockedLevels), 2);
  EXPECT_EQ(saved.getInt(GameConstants::car1), 1);
  // Tests for the key itself, so even a stored 0 would fail.
  EXPECT_FALSE(saved.hasKey(GameConstants::car2));
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);

  // The analytics check answers on the run's clock, long before level 1, however fast the frames are simulated.
  const auto funnel = engine::AnalyticsReport::read(analyticsDatabase()).levelFunnel();
  // Must be fatal, since front() on an empty container is undefined.
  ASSERT_FALSE(funnel.empty());
  EXPECT_EQ(funnel.front(), (engine::LevelFunnelRow{1, 1, 1, 0}));
  // A level may be left unfinished, as level 2 is when the run returns to the main menu at about
  // 40 s, so more starts than ends is accepted.
  for (const auto& row : funnel) EXPECT_FALSE(row.endsOutnumberStarts()) << "level " << row.level;
}

}  // namespace
