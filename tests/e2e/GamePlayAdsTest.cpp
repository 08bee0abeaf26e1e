/*
 * Checks how the gameplay scene and the simulated ad service act on each other: which ads appear
 * on completion, failure and pause, what a reward changes, and what stands still behind an ad. The
 * base fixture starts the service in a world of its own, waits for analytics, then loads a level;
 * tests press buttons by path, advance simulated time, and read the log, the ad simulator, the
 * saved store and the analytics database. Ads stay up until a test closes them or the simulator
 * ends them, so the order of closing, pressing and running matters. Two derived fixtures add the
 * pause panel and the level held behind an ad.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "Assets/Scripts/actors/Traffic.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/Timer.h"
#include "Assets/Scripts/settings/PlayerSettings.h"
#include "mediation/MediationSdk.h"
#include "platform/log/Log.h"
#include "platform/core/World.h"
#include "sdk/services/SdkServices.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/mediation/StoredAnalyticsEvents.h"
#include "platform/store/WorldStore.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/common/ScratchFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped gameplay scene with the advertising service of the loading
// scene alive beside it and the SDK simulators of the settings file, every
// ad filling (or none, for the failure case), analytics kept in a database
// of the test's own.
class GamePlayAds : public ::testing::Test {
 protected:
  void start(double fillRate, int level = 1) {
    startAdService(fillRate);
    // Set before the load, because the scene picks its level from this value as it starts.
    GameConstants::of(*world_).activeLevel = level;
    ASSERT_TRUE(world_->loadSceneNow("GamePlay"));
    run(6.0f);  // the opening mission message has gone and the screen layer is back
  }

  // Separate from start() so that a test can bring up the service and then enter by another scene,
  // as the level selection test does.
  void startAdService(double fillRate) {
    engine::Log::shared().clear();

    engine::SdkOverrides overrides;
    // 1.0 makes every ad request succeed and 0.0 makes each one fail, so no test depends on
    // chance.
    overrides.adFillRate = fillRate;
    engine::SdkSettings settings = engine::SdkServices::applyOverrides(
        engine::SdkSettings::readFile(std::string(PARKING_SOURCE_DIR) + "/Assets/Settings/sdk.json"), overrides);
    settings.analytics.databasePath = (folder_ / "analytics.db").string();
    engine::WorldSettings worldSettings;
    worldSettings.assetRoot = PARKING_SOURCE_DIR "/Assets";
    worldSettings.dataDir = folder_ / "data";
    world_ = std::make_unique<engine::World>(worldSettings);
    // Added before the MediationSdk object, so the SDKs are already in the world when that
    // component arrives.
    world_->addSystem<engine::SdkServices>(*world_, settings);

    // The service comes from the loading scene and outlives it.
    world_->createObject("AdService").addComponent<MediationSdk>();
    waitForAnalytics();
    run(6.0f);  // the SDKs start and the first ads load
  }

  // The world has to go first: scratch_ is declared after world_ and would otherwise be destroyed
  // before it, taking away the folder while the database and store in it are still in use.
  void TearDown() override { world_.reset(); }

  // Readiness is awaited in real time, not simulated time: every pass steps one frame and then
  // sleeps a millisecond, so background work gets a chance to finish. The steady clock keeps the
  // 30 s limit unaffected by changes to the system time.
  void waitForAnalytics() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // a loaded machine is slow
    while (!services().sqliteAnalytics().isCollectionEnabled() && std::chrono::steady_clock::now() < deadline) {
      world_->step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(services().sqliteAnalytics().isCollectionEnabled());
  }

  void run(float seconds) { world_->advance(seconds, kFrame); }
  engine::SdkServices& services() { return *world_->findSystem<engine::SdkServices>(); }
  engine::SimulatedAdMediationSdk& ads() { return services().simulatedAdMediation(); }
  GamePlayManager& gpm() { return *world_->findObjectOfType<GamePlayManager>(); }
  // Clicks the component directly, with no pointer involved, so it first checks that the button is
  // active along with all its parents. Without that check a test could press something on a hidden
  // panel and still pass. A failed assertion here ends press() but not the calling test.
  void press(const std::string& path) {
    engine::SceneObject* button = world_->find(path);
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->activeInHierarchy()) << path << " is not on screen";
    button->getComponent<engine::Button>()->click();
  }

  std::vector<std::string> events() { return storedAnalyticsEventNames((folder_ / "analytics.db").string()); }
  bool logged(const std::string& event) {
    const auto all = events();
    return std::find(all.begin(), all.end(), event) != all.end();
  }
  // Empty when no ad is up, and an empty optional equals no format, so tests can compare the
  // result directly with the one they expect.
  std::optional<engine::AdFormat> fullScreenAd() {
    const auto shown = ads().shownFullScreenAd();
    return shown ? std::optional(shown->format) : std::nullopt;
  }
  // Judges by the first view of this format; false also covers the case where none has been
  // created yet.
  bool mediumRectangleShown() {
    for (const auto& view : ads().adViews()) {
      if (view.format == engine::AdFormat::MediumRectangle) return view.shown;
    }
    return false;
  }
  // Opens a new store on the saved file, so the value must have reached the disc. The tests rely
  // on 0 when no level has been unlocked yet.
  int savedUnlockedLevels() { return engine::Store(engine::WorldStore::of(*world_).path()).getInt("unlockedLevels"); }

  std::unique_ptr<engine::World> world_;

 private:
  test_support::ScratchFolder scratch_{"parking-gameplay-ads"};
  // Needs scratch_ to be declared above it, since members are initialised in order of declaration.
  const std::filesystem::path folder_ = scratch_.path();
};

TEST_F(GamePlayAds, ACompletedLevelIsReportedAndShowsTheSuccessAdvertisements) {
  start(1.0);
  EXPECT_TRUE(logged("level_start_career_Level_1"));
  EXPECT_FALSE(mediumRectangleShown());

  gpm().LevelComplete();
  run(0.2f);
  EXPECT_TRUE(logged("level_complete_career_Level_1"));
  EXPECT_EQ(fullScreenAd(), engine::AdFormat::Interstitial);
  EXPECT_TRUE(mediumRectangleShown());

  // The interstitial is closed before the button is pressed, as a player would have to do to reach
  // it.
  ASSERT_TRUE(ads().closeShownAd());
  press("Canvas/LevelCompletePanel/Card/NextButton");
  run(0.2f);
  EXPECT_TRUE(logged("level_start_career_Level_2"));
  EXPECT_EQ(savedUnlockedLevels(), 2);
  EXPECT_FALSE(mediumRectangleShown()) << "hidden as the next run starts";
}

TEST_F(GamePlayAds, PausingShowsAnInterstitialAndTheMediumRectangleAndResumingHidesIt) {
  start(1.0);
  press("Canvas/Hud/PauseButton");
  run(0.1f);
  EXPECT_EQ(fullScreenAd(), engine::AdFormat::Interstitial);
  EXPECT_TRUE(mediumRectangleShown());
  ASSERT_TRUE(ads().closeShownAd());
  press("Canvas/PausePanel/Card/ResumeButton");
  run(0.1f);
  EXPECT_FALSE(mediumRectangleShown());
  EXPECT_EQ(world_->timeScale(), 1.0f);
}

TEST_F(GamePlayAds, ARewardedAdWatchedToTheEndSkipsTheFailedLevel) {
  start(1.0);
  gpm().GameOver();
  run(0.2f);
  EXPECT_TRUE(logged("level_fail_career_Level_1"));
  // Closes the failure ad first; the rewarded ad could not be told from it while it was still up.
  ASSERT_TRUE(ads().closeShownAd()) << "the failure interstitial";
  run(4.0f);  // the next interstitial and the rewarded ad are loaded by now

  press("Canvas/LevelFailPanel/Card/SkipButton");
  press("Canvas/ConfirmPanel/Card/WatchButton");
  run(0.1f);
  ASSERT_EQ(fullScreenAd(), engine::AdFormat::Rewarded);
  // The test never closes the rewarded ad itself: 16 s is enough for the reward to be granted and
  // the skip to take effect.
  run(16.0f);
  EXPECT_EQ(savedUnlockedLevels(), 2) << "the skipped level counts as passed";
  EXPECT_FALSE(logged("level_complete_career_Level_1")) << "a skip is not a completion";
  EXPECT_EQ(engine::Log::shared().count("Level Complete"), 0u);
  EXPECT_EQ(engine::Log::shared().count("GPM activeLevel: 2"), 1u) << "the next level was loaded";
}

TEST_F(GamePlayAds, ARewardedAdClosedEarlyChangesNothing) {
  start(1.0);
  gpm().GameOver();
  run(0.2f);
  ASSERT_TRUE(ads().closeShownAd());
  run(4.0f);
  press("Canvas/LevelFailPanel/Card/SkipButton");
  press("Canvas/ConfirmPanel/Card/WatchButton");
  // 5 s is well short of the 16 s the full viewing is given above, so the ad is closed before its
  // reward.
  run(5.0f);
  ASSERT_TRUE(ads().closeShownAd());
  run(1.0f);
  EXPECT_EQ(savedUnlockedLevels(), 0);
  EXPECT_TRUE(world_->find("Canvas/ConfirmPanel")->activeSelf());
  EXPECT_EQ(world_->find("Canvas/ConfirmPanel/Card/RewardText")->getComponent<engine::Text>()->text, "");
}

TEST_F(GamePlayAds, WithNoRewardedAdToShowTheSkipSaysSo) {
  start(0.0);
  gpm().GameOver();
  press("Canvas/LevelFailPanel/Card/SkipButton");
  press("Canvas/ConfirmPanel/Card/WatchButton");
  // No frame runs between the press and this check, so the refusal has to appear within the click
  // itself. With nothing filling, there is no failure interstitial to close first either.
  EXPECT_EQ(world_->find("Canvas/ConfirmPanel/Card/RewardText")->getComponent<engine::Text>()->text,
            "No Reward At the Moment or No Internet!");
  EXPECT_EQ(GameConstants::of(*world_).activeLevel, 1);
  EXPECT_EQ(savedUnlockedLevels(), 0);
}

// The pause panel of the shipped scene, with the settings screen over it.
class PausePanel : public GamePlayAds {
 protected:
  // Holds the key for one frame and leaves it up for another, so that a second call counts as a
  // new press and not as the same one held down.
  void backKey() {
    world_->input().pressKey("escape");
    run(kFrame);
    world_->input().releaseKey("escape");
    run(kFrame);
  }
  // Leaves the level paused with the interstitial already closed, so the tests start from the bare
  // panel.
  void pause() {
    backKey();
    ASSERT_TRUE(world_->find("Canvas/PausePanel")->activeSelf());
    ASSERT_TRUE(ads().closeShownAd()) << "pausing shows an interstitial";
  }
  bool shown(const std::string& path) { return world_->find(path)->activeInHierarchy(); }
  // Looked up on each call and not kept, because a restart may replace the car.
  engine::VehicleController& car() { return *world_->findWithTag("Player")->getComponent<engine::VehicleController>(); }
  // Counts level starts from the log. start() has already added one, so callers compare with an
  // earlier count.
  int levelStarts() { return static_cast<int>(engine::Log::shared().count("GPM activeLevel: 1")); }
};

TEST_F(PausePanel, SettingsOpenOverThePauseAndTheBackKeyClosesThemBeforeResuming) {
  start(1.0);
  pause();
  press("Canvas/PausePanel/Card/SettingsButton");
  EXPECT_TRUE(shown("Canvas/SettingsPanel/Panel"));
  EXPECT_FALSE(shown("Canvas/PausePanel")) << "one panel at a time";
  EXPECT_FALSE(mediumRectangleShown()) << "it would cover the settings";

  // Confirms the starting mode, without which the check after the press would prove nothing.
  ASSERT_FALSE(car().steeringWheelMode());
  press("Canvas/SettingsPanel/Panel/Card/steeringMode/Next");
  press("Canvas/SettingsPanel/Panel/Card/keyboardSensitivity/Next");
  EXPECT_TRUE(car().steeringWheelMode()) << "applied at once, in the paused level";
  EXPECT_EQ(world_->find("Canvas/Hud/ChangeControls")->getComponent<engine::Image>()->sprite.name, "arrow")
      << "the change-controls button now offers the steer buttons";
  // Step 6 is where a single press of Next must land, and the car must already use that step's
  // rate.
  EXPECT_FLOAT_EQ(car().keySteeringPerSecond, PlayerSettings::keySteeringPerSecond(6));

  backKey();
  EXPECT_FALSE(shown("Canvas/SettingsPanel/Panel"));
  EXPECT_TRUE(shown("Canvas/PausePanel")) << "the back key closed the settings, not the pause";
  EXPECT_TRUE(mediumRectangleShown());
  EXPECT_EQ(world_->timeScale(), 0.0f);

  backKey();
  EXPECT_FALSE(shown("Canvas/PausePanel"));
  EXPECT_EQ(world_->timeScale(), 1.0f);
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

TEST_F(PausePanel, RestartReplaysTheLevelInTheSteeringModeChosenInTheSettings) {
  start(1.0);
  pause();
  press("Canvas/PausePanel/Card/SettingsButton");
  press("Canvas/SettingsPanel/Panel/Card/steeringMode/Next");
  press("Canvas/SettingsPanel/Panel/Card/BackButton");
  EXPECT_TRUE(shown("Canvas/PausePanel"));
  const int startsBefore = levelStarts();
  press("Canvas/PausePanel/Card/RestartButton");
  run(0.2f);
  EXPECT_EQ(levelStarts(), startsBefore + 1) << "the same level again";
  EXPECT_EQ(world_->timeScale(), 1.0f);
  EXPECT_FALSE(shown("Canvas/PausePanel"));
  EXPECT_TRUE(car().steeringWheelMode()) << "a new run starts in the stored mode";
}

TEST_F(PausePanel, MainMenuShowsTheLoadingScreenAndTheMediumRectangleThenLeavesAfterThreeSeconds) {
  start(1.0);
  pause();
  press("Canvas/PausePanel/Card/MenuButton");
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
  EXPECT_TRUE(mediumRectangleShown());
  EXPECT_FALSE(fullScreenAd().has_value()) << "no interstitial on the way home";
  // 2.8 s and then 0.4 s more give checks at 2.8 and 3.2 s, either side of the 3 s wait. The pause
  // has stopped scaled time, so the wait has to run on unscaled time.
  run(2.8f);
  EXPECT_EQ(world_->activeSceneName(), "GamePlay") << "the wait counts although the game was paused";
  run(0.4f);
  EXPECT_EQ(world_->activeSceneName(), "MainMenu");
}

// What stands still behind a full-screen ad: the countdown, the player's car
// and a traffic car of the level.
struct LevelPicture {
  float timeLeft;
  engine::Vec3 car;
  engine::Vec3 traffic;
};

class AdOverALevel : public GamePlayAds {
 protected:
  // Needs a level that has traffic, which is why the tests calling it start level 18.
  LevelPicture picture() {
    return {gpm().time->timeLeft, world_->findWithTag("Player")->transform().position(),
            world_->findObjectOfType<Traffic>()->transform().position()};
  }
  static float moved(engine::Vec3 a, engine::Vec3 b) { return glm::length(a - b); }
  std::string countdownText() { return gpm().time->text->text; }
};

TEST_F(AdOverALevel, HoldsTheCountdownTheCarAndTheTrafficUntilItCloses) {
  start(1.0, 18);
  // The key stays down throughout, so the car standing still must come from the hold and not from
  // a lack of throttle.
  world_->input().pressKey("up");
  run(1.0f);
  gpm().showAd();
  run(0.1f);  // the ad is up and the service has said so
  ASSERT_EQ(fullScreenAd(), engine::AdFormat::Interstitial);
  const LevelPicture before = picture();
  run(8.0f);
  const LevelPicture during = picture();
  EXPECT_FLOAT_EQ(during.timeLeft, before.timeLeft);
  EXPECT_LT(moved(during.car, before.car), 1e-4f) << "the car rolls on behind the ad";
  EXPECT_LT(moved(during.traffic, before.traffic), 1e-4f) << "the traffic drives on behind the ad";
  EXPECT_EQ(world_->timeScale(), 1.0f) << "the hold is no pause";
  EXPECT_FALSE(world_->find("Canvas/PausePanel")->activeSelf());

  ASSERT_TRUE(ads().closeShownAd());
  run(1.0f);
  const LevelPicture after = picture();
  // The tolerance of 0.05 s is three frames, which leaves room for the close to be noticed a frame
  // late.
  EXPECT_NEAR(before.timeLeft - after.timeLeft, 1.0f, 0.05f) << "the countdown goes on from where it stood";
  EXPECT_GT(moved(after.car, during.car), 0.1f);
  EXPECT_GT(moved(after.traffic, during.traffic), 0.1f);
}

TEST_F(AdOverALevel, ThePauseInterstitialClosingLeavesTheLevelPaused) {
  start(1.0, 18);
  press("Canvas/Hud/PauseButton");
  run(0.1f);
  ASSERT_EQ(fullScreenAd(), engine::AdFormat::Interstitial);
  // Read while the ad is still up, so the later comparison covers both the ad and the 2 s after
  // it.
  const float paused = gpm().time->timeLeft;
  ASSERT_TRUE(ads().closeShownAd());
  run(2.0f);
  EXPECT_FLOAT_EQ(gpm().time->timeLeft, paused) << "closing the ad does not resume the level";
  EXPECT_TRUE(world_->find("Canvas/PausePanel")->activeSelf());
  // Resuming shows that the countdown was merely held and still runs at its normal rate.
  press("Canvas/PausePanel/Card/ResumeButton");
  run(1.0f);
  EXPECT_NEAR(paused - gpm().time->timeLeft, 1.0f, 0.05f);
}

// The level selection's wait keeps its timing with the interstitial over it;
// the level it loads behind the ad starts when the ad closes.
TEST_F(AdOverALevel, TheLevelLoadedBehindTheSelectionsInterstitialStartsWhenItCloses) {
  // Loads no level here, because the level selection has to load it while its own interstitial is
  // up.
  startAdService(1.0);
  ASSERT_TRUE(world_->loadSceneNow("LevelSelection"));
  run(0.5f);
  press("Canvas/Levels/FirstLevels/Level1");
  // Counted from the press, the checks fall at 1.45, 1.55, 2.95 and 3.05 s, just before and after
  // the ad at 1.5 s and the scene change at 3 s.
  run(1.45f);
  EXPECT_FALSE(fullScreenAd().has_value());
  run(0.1f);
  EXPECT_EQ(fullScreenAd(), engine::AdFormat::Interstitial) << "at 1.5 s";
  run(1.4f);
  EXPECT_EQ(world_->activeSceneName(), "LevelSelection");
  run(0.1f);
  ASSERT_EQ(world_->activeSceneName(), "GamePlay") << "at 3 s, the ad still up";

  run(8.0f);
  EXPECT_EQ(countdownText(), "3:00") << "the level waits behind the ad";
  ASSERT_TRUE(ads().closeShownAd());
  run(2 * kFrame);  // the close is told at the next frame's start; the level runs from the one after
  // Allows one frame of countdown but not two: 180 - 1/60 is about 179.983, above the bound of
  // 179.975, while two frames would give about 179.967.
  EXPECT_GT(gpm().time->timeLeft, 180.0f - 1.5f * kFrame);
  // The text drops the fraction, so 179.983 s already reads 2:59.
  EXPECT_EQ(countdownText(), "2:59") << "the first second runs once the ad has gone";
}

}  // namespace
