/*
 * Plays the start of the game through whole scenes: the ad service and the loading controller, the
 * app-open ad and the change to the main menu, online and offline. A probe in the menu scene
 * records in static members how often and at what game time it was loaded, and SetUp resets them
 * before each case. Two further groups check the consent panel with its back-key flag, and the
 * music object that has to play on through scene changes.
 */
#include <optional>

#include "Assets/Scripts/frontend/BgSoundController.h"
#include "Assets/Scripts/frontend/Loading.h"
#include "Assets/Scripts/frontend/PrivacyPolicy.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/store/Store.h"
#include "tests/mediation/AdsFixture.h"
#include "platform/store/WorldStore.h"

// Stands for the main menu: records when its scene was loaded.
class MainMenuProbe : public engine::Behaviour {
 public:
  // Static because the scene loader creates the probe, and a count over several loads has to
  // outlive each instance.
  inline static int loads = 0;
  // Game time of the latest load in seconds; -1 means that the menu has not been loaded yet.
  inline static double loadedAtSeconds = -1.0;
  void awake() override {
    ++loads;
    loadedAtSeconds = world().time().scaledSeconds;
  }
};

namespace {
using Reg = engine::Registration<MainMenuProbe>;
// Makes the type known under the name that the scene text uses. Being at namespace scope, it is in
// place before a test loads the menu.
const Reg registration("MainMenuProbe");

// The loading scene as the game lays it out: the service first, then the controller.
const char* kStartScene = R"({"objects": [
  {"name": "AdService", "components": [{"type": "MediationSdk"}]},
  {"name": "Loading", "components": [{"type": "Loading"}]}]})";
const char* kMainMenuScene = R"({"objects": [{"name": "Menu", "components": [{"type": "MainMenuProbe"}]}]})";
}  // namespace

class StartUpFlowTest : public AdsFixture {
 protected:
  void SetUp() override {
    MainMenuProbe::loads = 0;
    MainMenuProbe::loadedAtSeconds = -1.0;
    writeScene("Start", kStartScene);
    writeScene("MainMenu", kMainMenuScene);
  }

  void openLoadingScene() { ASSERT_TRUE(world().loadSceneNow("Start")); }

  // Turns "no ad up" into nullopt, so that absence and a given format can be checked with the same
  // comparison.
  std::optional<engine::AdFormat> shownAdFormat() {
    const auto shown = mediation().shownFullScreenAd();
    return shown ? std::optional(shown->format) : std::nullopt;
  }

  // Looked up afresh each time, because the controller goes with its scene and a kept pointer
  // would dangle. Null means that the loading scene has been left.
  Loading* loading() { return world().findObjectOfType<Loading>(); }
};

TEST_F(StartUpFlowTest, OnlineTheAppOpenAdComesAtFourSecondsAndTheMainMenuAtSix) {
  openLoadingScene();
  // The service reports its set-up after its 1 s start-up, which schedules
  // another app-open request (5 s) and scene change (7 s).
  runFor(3.9);
  // At 3.9 s the ad is loaded but not shown, so it is the controller's 4 s delay that holds it
  // back and not the loading.
  EXPECT_EQ(shownAdFormat(), std::nullopt);
  EXPECT_TRUE(mediation().isAppOpenReady("med-app-open"));
  runFor(0.2);
  EXPECT_EQ(shownAdFormat(), engine::AdFormat::AppOpen);
  ASSERT_NE(loading(), nullptr);
  // At 4.1 s the controller's own request has run, while the one scheduled by the service's
  // report, 1 s plus 4 s, still waits. By 5.1 s that one has run too.
  EXPECT_TRUE(loading()->isInvoking("ShowOpenAd"));
  runFor(1.0);
  ASSERT_NE(loading(), nullptr);
  EXPECT_FALSE(loading()->isInvoking("ShowOpenAd"));
  EXPECT_EQ(MainMenuProbe::loads, 0);

  runFor(1.0);
  EXPECT_EQ(MainMenuProbe::loads, 1);
  // This is the controller's own scene change; the tolerance allows for the frame in which it
  // falls due.
  EXPECT_NEAR(MainMenuProbe::loadedAtSeconds, 6.0, 0.03);
  EXPECT_EQ(loading(), nullptr);
  runFor(3.0);
  EXPECT_EQ(MainMenuProbe::loads, 1) << "the later scene change ended with the loading scene";
}

TEST_F(StartUpFlowTest, OfflineTheMainMenuComesThreeSecondsAfterTheServiceStartsWithoutAnAppOpenAd) {
  online = false;
  openLoadingScene();
  // Offline, the service tells the controller at once to go on, and the menu follows 3 s later
  // instead of at the controller's own 6 s. The two runs end at 2.9 s and 3.1 s, on either side of
  // that moment.
  runFor(2.9);
  EXPECT_EQ(MainMenuProbe::loads, 0);
  runFor(0.2);
  EXPECT_EQ(MainMenuProbe::loads, 1);
  EXPECT_NEAR(MainMenuProbe::loadedAtSeconds, 3.0, 0.03);
  EXPECT_EQ(loading(), nullptr) << "the 4 s app-open request is dropped with the scene";
  // Runs to about 9 s, past the service's retry at 5 s and the controller's own scene change at 6
  // s, neither of which may load the menu again.
  runFor(6.0);
  EXPECT_EQ(MainMenuProbe::loads, 1) << "the retries find no loading scene to tell";
  EXPECT_EQ(shownAdFormat(), std::nullopt);
  EXPECT_FALSE(mediation().isInitialised());
}

TEST_F(StartUpFlowTest, TheServiceReportsOnlyToALoadingSceneThatIsStillOpen) {
  // Going online after the main menu: the set-up completes without a
  // loading scene to call, so no further scene change is scheduled.
  online = false;
  openLoadingScene();
  runFor(3.5);
  ASSERT_EQ(MainMenuProbe::loads, 1);
  world().app().setInternetReachable(true);
  // The retry at 5 s now finds the internet and the SDK takes 1 s more, so the set-up ends at
  // about 6 s, well within this run.
  runFor(6.0);
  EXPECT_EQ(logCount("MAX SDK Initialized"), 1u);
  EXPECT_EQ(MainMenuProbe::loads, 1);
}

// ---- consent ----------------------------------------------------------------

class PrivacyPolicyTest : public AdsFixture {
 protected:
  PrivacyPolicy& addConsent() {
    panel = &world().createObject("PrivacyPanel");
    return addComponent<PrivacyPolicy>("Consent", [this](PrivacyPolicy& p) {
      p.privacyPanel = panel;
      p.privacyLink = "https://example.com/privacy";
    });
  }
  engine::SceneObject* panel = nullptr;
};

TEST_F(PrivacyPolicyTest, StartingAcceptsConsentHidesThePanelAndRunsTheAdStartUp) {
  // Starting from 0 means that the 1 read at the end must have been written when the component
  // started.
  engine::WorldStore::of(world()).setInt(GameConstants::privacy, 0);
  addConsent();
  world().step(kFrame);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(GameConstants::of(world()).policyPanelOn);
  EXPECT_TRUE(GameConstants::of(world()).firstTimeCheck);
  EXPECT_EQ(engine::WorldStore::of(world()).getInt(GameConstants::privacy), 1);
}

struct PanelCase {
  const char* name;
  friend void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }
  std::function<void(PrivacyPolicy&)> actions;
  bool panelShown;
  bool backKeyEnabled;  // GameConstants::policyPanelOn
};

class PrivacyPanelCases : public PrivacyPolicyTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PrivacyPanelCases, ThePanelAndTheBackKeyFollowTheButtons) {
  PrivacyPolicy& consent = addConsent();
  // Lets the consent given at start-up happen first. It leaves the panel hidden and the flag on,
  // and the buttons are pressed from that state.
  world().step(kFrame);
  GetParam().actions(consent);
  EXPECT_EQ(panel->activeSelf(), GetParam().panelShown);
  EXPECT_EQ(GameConstants::of(world()).policyPanelOn, GetParam().backKeyEnabled);
}

// Closing and accepting end alike, with the panel hidden and the back key on. Declining hides the
// panel too but leaves the key off, so the flag does not say whether the panel is visible: it is
// false while the panel is open and stays false after a decline.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PrivacyPanelCases,
    ::testing::Values(PanelCase{"Opened", [](PrivacyPolicy& p) { p.togglePrivacyPanel(true); }, true, false},
                      PanelCase{"OpenedThenClosed",
                                [](PrivacyPolicy& p) {
                                  p.togglePrivacyPanel(true);
                                  p.togglePrivacyPanel(false);
                                },
                                false, true},
                      PanelCase{"OpenedThenAccepted",
                                [](PrivacyPolicy& p) {
                                  p.togglePrivacyPanel(true);
                                  p.acceptPolicy();
                                },
                                false, true},
                      PanelCase{"OpenedThenDeclined",
                                [](PrivacyPolicy& p) {
                                  p.togglePrivacyPanel(true);
                                  p.declinePolicy();
                                },
                                false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrivacyPolicyTest, DecliningWritesNothingAndTheVisitButtonOpensThePrivacyPage) {
  PrivacyPolicy& consent = addConsent();
  world().step(kFrame);
  // Undoes the 1 written at start-up, so that a decline which stored consent after all would be
  // noticed.
  engine::WorldStore::of(world()).setInt(GameConstants::privacy, 0);
  consent.declinePolicy();
  EXPECT_EQ(engine::WorldStore::of(world()).getInt(GameConstants::privacy), 0);
  consent.visitWebsite();
  ASSERT_EQ(world().app().openedUrls().size(), 1u);
  EXPECT_EQ(world().app().openedUrls()[0], "https://example.com/privacy");
}

// ---- background music ---------------------------------------------------------

namespace {
// Each visit to this scene brings another music object, which has to give way to the one already
// playing. The clip starts through playOnAwake, without a call from the test.
const char* kSceneWithMusic = R"({"objects": [
  {"name": "Music", "tag": "Music", "components": [
    {"type": "BgSoundController"},
    {"type": "AudioSource", "clip": "music", "loop": true, "playOnAwake": true}]}]})";
const char* kSceneWithoutMusic = R"({"objects": [{"name": "Menu"}]})";
}  // namespace

class MusicTest : public AdsFixture {};

TEST_F(MusicTest, OneMusicObjectPlaysOnAcrossSceneVisits) {
  writeScene("WithMusic", kSceneWithMusic);
  writeScene("WithoutMusic", kSceneWithoutMusic);
  ASSERT_TRUE(world().loadSceneNow("WithMusic"));
  world().step(kFrame);
  BgSoundController* first = BgSoundController::Instance();
  ASSERT_NE(first, nullptr);
  auto* music = first->object().getComponent<engine::AudioSource>();
  ASSERT_NE(music, nullptr);

  // The changes alternate: leaving shows that the object survives a scene without music, and
  // coming back shows that no second one remains.
  for (const char* scene : {"WithoutMusic", "WithMusic", "WithoutMusic", "WithMusic"}) {
    world().loadScene(scene);
    world().step(kFrame);
    // A second step leaves time for a surplus music object to go before the objects are counted.
    world().step(kFrame);
    SCOPED_TRACE(scene);
    EXPECT_EQ(world().findAllWithTag("Music").size(), 1u);
    EXPECT_EQ(BgSoundController::Instance(), first);
    EXPECT_TRUE(music->isPlaying());
    // A count still at 1 rules out a stop followed by a restart, which isPlaying() alone would not
    // reveal.
    EXPECT_EQ(music->playCount(), 1) << "the music never restarts";
  }
}
