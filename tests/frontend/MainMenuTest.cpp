/*
 * Opens the main menu and checks what its start does to the stored progress, then where its
 * buttons and the back key lead: panels, ads, web links or other scenes. Store values and
 * GameConstants flags that matter at the start are set before open, and tests that look at ads
 * call startAds before it too. Where a click changes the scene at once, one frame is stepped
 * before the scene name is checked. The sound test brings its own music object, which has to live
 * through several scene loads.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "tests/frontend/FrontendFixture.h"

using engine::AdFormat;

class MainMenuTest : public FrontendFixture {};

// A stored 0 and an absent key must stay apart, hence the optional: 0 is a value to keep, while
// nullopt leaves the key unwritten.
struct FirstStartCase {
  const char* name;
  std::optional<int> stored;  // nullopt: the key is absent
  int expected;
  friend void PrintTo(const FirstStartCase& c, std::ostream* out) { *out << c.name; }
};

class MainMenuFirstStart : public MainMenuTest, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(MainMenuFirstStart, GivesTheUnlockedLevelsTheirFirstValueOnlyWhenAbsent) {
  if (GetParam().stored) store().setInt(GameConstants::unlockedLevels, *GetParam().stored);
  // Time is stopped beforehand so that the time scale of 1 checked below can only come from
  // opening the menu.
  world().setTimeScale(0.0f);
  open("MainMenu");
  // The fallback -1 matches none of the expected values, so a key that is still absent fails the
  // check.
  EXPECT_EQ(store().getInt(GameConstants::unlockedLevels, -1), GetParam().expected);
  EXPECT_EQ(world().time().timeScale, 1.0f);
  EXPECT_EQ(GameConstants::of(world()).activeScene, 1);
}

INSTANTIATE_TEST_SUITE_P(Store, MainMenuFirstStart,
                         ::testing::Values(FirstStartCase{"Absent", std::nullopt, 1}, FirstStartCase{"Zero", 0, 0},
                                           FirstStartCase{"Twenty", 20, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, StoredProgressOutOfRangeIsNamedInOneWarningEach) {
  store().setInt(GameConstants::unlockedLevels, -5);
  store().setInt("levelStars1", 2147483647);
  store().setInt(GameConstants::car2, 7);
  // Here 1 and, for levelStars2, 3 are the top of their ranges, so neither may add a warning to
  // the list.
  store().setInt(GameConstants::car1, 1);
  store().setInt("levelStars2", 3);
  engine::Log::shared().clear();
  open("MainMenu");
  std::vector<std::string> warnings;
  for (const auto& line : engine::Log::shared().lines()) {
    if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
  }
  // Comparing whole vectors also fixes the order and rules out extra warnings. The order is not
  // the one of the writes above: car2 is named before levelStars1.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "the stored progress value -5 of \"unlockedLevels\" is outside 1 to 61; the nearest of them is used",
                          "the stored progress value 7 of \"car2\" is outside 0 to 1; the vehicle stays locked",
                          "the stored progress value 2147483647 of \"levelStars1\" is outside 0 to 3; the nearest of them is used"}));
}

TEST_F(MainMenuTest, TheFirstStartValueIsNotSavedByItself) {
  open("MainMenu");
  // A second store opened on the same path sees what was saved, not what the running game holds in
  // memory.
  engine::Store onDisk(store().path());
  EXPECT_FALSE(onDisk.hasKey(GameConstants::unlockedLevels));
}

TEST_F(MainMenuTest, TheBackKeyOpensTheExitPanelOnlyOnceThePrivacyStepIsDone) {
  GameConstants::of(world()).policyPanelOn = false;
  open("MainMenu");
  releaseKey("escape");
  EXPECT_FALSE(shown("Canvas/ExitPanel")) << "privacy panel open or consent not started";

  // The flag changes while the scene stays open, so the menu has to look at it when the key is
  // released, not once at its start.
  GameConstants::of(world()).policyPanelOn = true;
  releaseKey("escape");
  EXPECT_TRUE(shown("Canvas/ExitPanel"));
  releaseKey("escape");
  EXPECT_TRUE(shown("Canvas/ExitPanel")) << "a second press keeps it open";

  click("Canvas/ExitPanel/Card/NoButton");
  EXPECT_FALSE(shown("Canvas/ExitPanel"));
  EXPECT_FALSE(world().app().quitRequested());
}

TEST_F(MainMenuTest, TheSettingsButtonOpensTheSettingsWhichTakeTheBackKeyBeforeTheExitPanel) {
  open("MainMenu");
  click("Canvas/SettingsButton");
  EXPECT_TRUE(shown("Canvas/SettingsPanel/Panel"));
  EXPECT_EQ(textOf("Canvas/SettingsPanel/Panel/Card/musicVolume/Value"), "100%");
  click("Canvas/SettingsPanel/Panel/Card/ResetButton");

  // One press closes one layer: first the confirm panel that Reset brought up, then the settings,
  // and the third press reaches the exit panel.
  releaseKey("escape");
  EXPECT_FALSE(shown("Canvas/SettingsPanel/Panel/ConfirmPanel"));
  EXPECT_TRUE(shown("Canvas/SettingsPanel/Panel"));
  releaseKey("escape");
  EXPECT_FALSE(shown("Canvas/SettingsPanel/Panel"));
  EXPECT_FALSE(shown("Canvas/ExitPanel")) << "the key closed the settings only";
  releaseKey("escape");
  EXPECT_TRUE(shown("Canvas/ExitPanel"));
}

TEST_F(MainMenuTest, YesQuitsAtOnceWithoutAnAd) {
  startAds();
  open("MainMenu");
  click("Canvas/ExitButton");
  click("Canvas/ExitPanel/Card/YesButton");
  EXPECT_TRUE(world().app().quitRequested());
  // A frame passes so that an ad asked for by the click would have the chance to appear. The ads
  // were started for the same reason: without them the check would prove nothing.
  world().step(kFrame);
  EXPECT_FALSE(fullScreenAd().has_value());
}

TEST_F(MainMenuTest, ThePlayButtonAsksForTheInterstitialAndOpensTheLevelSelectionAtOnce) {
  startAds();
  open("MainMenu");
  click("Canvas/PlayButton");
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
  world().step(kFrame);
  EXPECT_EQ(scene(), "LevelSelection");
  // The scene has already changed here, so the ad asked for in the menu must outlast the menu
  // itself.
  EXPECT_EQ(fullScreenAd(), AdFormat::Interstitial);
}

TEST_F(MainMenuTest, TheGarageButtonShowsTheBannerAndOpensTheShowroomAtOnce) {
  startAds();
  open("MainMenu");
  click("Canvas/GarageButton");
  world().step(kFrame);
  EXPECT_EQ(scene(), "CharacterSelection");
  // An assert, because the next line dereferences the optional and must not run when there is no
  // banner.
  ASSERT_TRUE(view(AdFormat::Banner).has_value());
  EXPECT_TRUE(view(AdFormat::Banner)->visible());
}

TEST_F(MainMenuTest, TheQuickPickWaitsThreeSecondsBehindTheLoadingPanelWithTheMediumRectangle) {
  startAds();
  open("MainMenu");
  click("Canvas/QuickPickButton");
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
  EXPECT_TRUE(mrecVisible());
  // 2.9 s and then 3.1 s in all bracket the three-second wait. The rectangle stays up to the end
  // of it and goes with the scene.
  runFor(2.9);
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_TRUE(mrecVisible());
  runFor(0.2);
  EXPECT_EQ(scene(), "VehicleSelection");
  EXPECT_FALSE(mrecVisible());
}

TEST_F(MainMenuTest, LinkButtonsOpenTheirAddressesAfterTheClick) {
  open("MainMenu");
  click("Canvas/RateButton");
  click("Canvas/MoreAppsButton");
  click("Canvas/PrivacyButton");
  const auto& opened = world().app().openedUrls();
  // The size is asserted first because the lines below index the list, which holds the addresses
  // in the order of the clicks.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], GameConstants::rateUsLink);
  EXPECT_EQ(opened[1], GameConstants::moreAppsLink);
  EXPECT_TRUE(opened[2].starts_with("https://")) << opened[2];
  EXPECT_EQ(clicks(), 3);
}

TEST_F(MainMenuTest, TheSoundButtonStopsAndRestartsTheMusicForTheRestOfTheRun) {
  engine::SceneObject& music = world().createObject("Music");
  music.setTag("Music");
  auto& source = music.addComponent<engine::AudioSource>();
  source.clip = "music";
  source.loop = true;
  source.play();
  // Without this the music object would go with the next scene load, and `source`, which is used
  // after three of them, would refer to a destroyed component.
  world().dontDestroyOnLoad(music);
  // Looks the button up anew at each call, since reopening the menu builds a new one.
  auto icon = [&] { return at("Canvas/SoundButton").getComponent<engine::Image>()->sprite.name; };

  open("MainMenu");
  EXPECT_EQ(icon(), "speaker");
  click("Canvas/SoundButton");
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(icon(), "speaker_off");

  open("LevelSelection");
  open("MainMenu");
  EXPECT_FALSE(source.isPlaying()) << "the choice outlives the scene";
  EXPECT_EQ(icon(), "speaker_off");
  click("Canvas/SoundButton");
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(icon(), "speaker");
}
