/*
 * Runs a whole session from a script of key or gamepad input and checks the screen, the focus and
 * the ads at set times on the session's clock. The test itself presses nothing: `runUntil` plays
 * frames up to each checkpoint, and the script does the rest in between. The times therefore
 * belong to the scripts, and both scripts must reach the same states by the same moments. Moving
 * an input in one of them can break the checkpoints after it.
 */
#include <algorithm>
#include <string>

#include "LaunchFlowFixture.h"
#include "sdk/services/SdkServices.h"

namespace {

// The game from launch played by tests/e2e/keyboard-flow.txt and
// gamepad-flow.txt: keys or gamepad buttons only, no pointer and no button
// pressed by name, so every screen on the way, the ads' close buttons
// among them, is reached through the focus.
class KeysOnlyFlow : public LaunchFlowFixture<::testing::TestWithParam<std::string>> {
 protected:
  KeysOnlyFlow() : LaunchFlowFixture("keys-only-flow") {}

  // Tells whether the simulated mediation has a full-screen ad up at this moment.
  bool fullScreenAd() {
    return session_.world().findSystem<engine::SdkServices>()->simulatedAdMediation().shownFullScreenAd().has_value();
  }
  // The focused button's object as the screen shows it now.
  std::string focused() {
    // Laid out first so that the focus is read from the current screen, not an earlier layout. No
    // focus, or an id that matches no component, gives an empty path.
    session_.layOutUi();
    const std::uint64_t id = session_.screenUi().focusedButton();
    engine::Component* button = id ? session_.world().findComponent(id) : nullptr;
    return button ? button->object().path() : "";
  }
};

TEST_P(KeysOnlyFlow, PlaysFromLaunchIntoALevelAndBackToTheMenu) {
  options_.scriptFile = std::string(PARKING_SOURCE_DIR) + "/tests/e2e/" + GetParam() + ".txt";
  std::string error;
  ASSERT_TRUE(session_.start(options_, nullptr, error)) << error;

  runUntil(4.5);
  EXPECT_TRUE(fullScreenAd()) << "the app-open ad";
  runUntil(5.5);
  EXPECT_FALSE(fullScreenAd()) << "closed with its focused close button";
  runUntil(6.5);
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_EQ(focused(), "Canvas/PlayButton");
  runUntil(7.5);
  EXPECT_EQ(scene(), "LevelSelection");
  runUntil(8.5);
  EXPECT_FALSE(fullScreenAd());
  EXPECT_EQ(focused(), "Canvas/Levels/FirstLevels/Level1");
  runUntil(12.5);
  EXPECT_EQ(scene(), "GamePlay");
  EXPECT_EQ(GameConstants::of(session_.world()).activeLevel, 1);
  runUntil(13.5);
  EXPECT_FALSE(fullScreenAd());
  runUntil(20.5);
  EXPECT_TRUE(shown("Canvas/PausePanel"));
  // The world's time stands still here, yet the checkpoints go on, since `runUntil` follows the
  // session's clock.
  EXPECT_EQ(session_.world().timeScale(), 0.0f);
  EXPECT_EQ(focused(), "Canvas/PausePanel/Card/ResumeButton") << "back from the pause interstitial";
  runUntil(21.8);
  EXPECT_EQ(focused(), "Canvas/PausePanel/Card/SettingsButton");
  runUntil(22.3);
  EXPECT_EQ(focused(), "Canvas/PausePanel/Card/MenuButton");
  // Checked on both sides of the change: still in the level at 25.4 s, in the menu by 25.9 s.
  runUntil(25.4);
  EXPECT_EQ(scene(), "GamePlay");
  runUntil(25.9);
  EXPECT_EQ(scene(), "MainMenu");
  runUntil(26.5);
  EXPECT_TRUE(shown("Canvas/ExitPanel"));
  EXPECT_EQ(focused(), "Canvas/ExitPanel/Card/NoButton");
  runUntil(28.0);
  EXPECT_FALSE(shown("Canvas/ExitPanel"));
  EXPECT_EQ(focused(), "Canvas/PlayButton");
  EXPECT_FALSE(session_.world().app().quitRequested());
  // A message about a line of the input script would mean the run did not follow it as written.
  EXPECT_FALSE(engine::Log::shared().contains("input script line"));
}

INSTANTIATE_TEST_SUITE_P(Scripts, KeysOnlyFlow, ::testing::Values("keyboard-flow", "gamepad-flow"),
                         [](const auto& info) {
                           // Test names may not hold a dash, so "keyboard-flow" becomes
                           // "keyboardflow".
                           std::string name = info.param;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

}  // namespace
