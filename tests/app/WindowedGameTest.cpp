/*
 * Starts a whole windowed game on level 1 and plays it in fixed steps of a sixtieth of a second,
 * with input either pushed onto SDL's queue or read from a script file. The times in a script
 * count from the start of the game, so each test adds up its run calls to stop in the middle of a
 * press and again after its release. Tests that need screen positions play a first game to measure
 * the buttons, drop it, and write what they found into the script of a second one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "SdlKeyEvents.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"
#include "runtime/window/Window.h"
#include "runtime/app/WindowedGame.h"
#include "runtime/session/GameSession.h"
#include "tests/common/ScratchFolder.h"

// The windowed game frame by frame, in a window of SDL's offscreen driver:
// what the real devices and an input script do to it.
namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A level opens with its mission message over the screen; the HUD is back after this.
constexpr float kHudBack = 6.0f;

class WindowedGameTest : public testing::Test {
 protected:
  WindowedGameTest() {
    // A driver already set in the environment is kept, because of the 0.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::shared().clear();
  }
  ~WindowedGameTest() override {
    // The game is taken down while its scratch folder still exists.
    game_.reset();
  }

  // An empty script means that no script file is given at all. To start a second game, reset game_
  // first: make_unique builds the new game before the assignment destroys the old one.
  void start(const std::string& script) {
    LaunchOptions options;
    options.level = 1;
    options.assetDir = PARKING_SOURCE_DIR "/Assets";
    options.dataDir = (dir_ / "data").string();
    if (!script.empty()) {
      options.scriptFile = (dir_ / "script.txt").string();
      // The unnamed stream is closed at the end of this statement, so the file is complete before
      // the game reads it.
      std::ofstream(options.scriptFile) << script;
    }
    game_ = std::make_unique<WindowedGame>(options);
    std::string error;
    ASSERT_TRUE(game_->start(error)) << error;
  }
  void run(float seconds) {
    // The first frame is played at t = 0, so run(kFrame) plays exactly one.
    for (float t = 0; t < seconds; t += kFrame) ASSERT_TRUE(game_->frame(kFrame));
  }
  Button& button(const std::string& path) { return *game_->session().world().find(path)->getComponent<Button>(); }
  float speedKmh() { return game_->session().world().findWithTag("Player")->getComponent<VehicleController>()->speedKmh(); }
  // Looks through the current layout, so the button must be on screen; before kHudBack the mission
  // message covers the HUD. An unknown label fails the test and gives (0, 0).
  glm::vec2 centreOfButton(const std::string& label) {
    for (const UiItem& item : game_->session().layOutUi()) {
      if (const auto* b = std::get_if<UiButton>(&item); b && b->label == label)
        return {b->rect.x + b->rect.width / 2, b->rect.y + b->rect.height / 2};
    }
    ADD_FAILURE() << "no button " << label;
    return {};
  }

  test_support::ScratchFolder scratch_{"parking-windowed"};
  const std::filesystem::path dir_ = scratch_.path();
  std::unique_ptr<WindowedGame> game_;
};

TEST_F(WindowedGameTest, F11TogglesFullScreenOncePerPress) {
  start("");
  ASSERT_FALSE(game_->window().fullscreen());
  pushKey(SDL_KEYDOWN, SDLK_F11);
  run(kFrame);
  EXPECT_TRUE(game_->window().fullscreen());
  // The release between the two presses makes the second one a new press rather than a key still
  // held; both events are read in the same frame.
  pushKey(SDL_KEYUP, SDLK_F11);
  pushKey(SDL_KEYDOWN, SDLK_F11);
  run(kFrame);
  EXPECT_FALSE(game_->window().fullscreen());
}

TEST_F(WindowedGameTest, TheStoredFullScreenChoiceHoldsAtLaunchAndTheSettingsSwitchTheWindow) {
  std::filesystem::create_directories(dir_ / "data");
  // Written and saved before start, in the same data folder that start passes to the game.
  Store stored(dir_ / "data" / "progress.store");
  stored.setInt("fullScreen", 1);
  ASSERT_TRUE(stored.save());
  start("");
  EXPECT_TRUE(game_->window().fullscreen()) << "the stored choice, with no --fullscreen";

  World& world = game_->session().world();
  world.app().requestFullscreen(false);
  // No frame is played in between: the request has to reach the window at once.
  EXPECT_FALSE(game_->window().fullscreen());
  pushKey(SDL_KEYDOWN, SDLK_F11);
  // The second frame gives the game one more after the frame that reads F11.
  run(kFrame);
  run(kFrame);
  EXPECT_TRUE(world.app().fullscreen()) << "the game learns what F11 did";
}

TEST_F(WindowedGameTest, AScriptedPressHoldsTheGasPedalUntilItsRelease) {
  start("7.0 press Canvas/Hud/AcceleratorButton\n9.0 release Canvas/Hud/AcceleratorButton\n");
  // Stops at 8.5 seconds, between the press at 7.0 and the release at 9.0; the run below goes on
  // to 9.5.
  run(kHudBack + 2.5f);
  EXPECT_TRUE(button("Canvas/Hud/AcceleratorButton").isHeld()) << "the real mouse, not pressed, leaves it alone";
  EXPECT_GT(speedKmh(), 5.0f);
  run(1.0f);
  EXPECT_FALSE(button("Canvas/Hud/AcceleratorButton").isHeld());
}

TEST_F(WindowedGameTest, AScriptedPointerOnTheGasPedalDrivesLikeATouch) {
  start("");
  run(kHudBack);
  // Measured in a game of its own, since the script has to be written before the game that plays
  // it starts. Both open the same level, so the pedal is in the same place.
  const glm::vec2 gas = centreOfButton("GAS");
  game_.reset();
  std::ostringstream script;
  script << "7.0 pointer " << gas.x << " " << gas.y << " down\n9.0 pointer " << gas.x << " " << gas.y << " up\n";
  start(script.str());
  run(kHudBack + 2.5f);
  EXPECT_TRUE(button("Canvas/Hud/AcceleratorButton").isHeld());
  EXPECT_GT(speedKmh(), 5.0f);
  run(1.0f);
  EXPECT_FALSE(button("Canvas/Hud/AcceleratorButton").isHeld());
}

// The script's fingers reach the game as SDL's own finger events, through the
// devices that number them afresh (0 and 1 for the script's 5 and 9), as a
// touchscreen's or a browser's touches do.
TEST_F(WindowedGameTest, ScriptedFingersTakeSdlsFingerPathAndHoldTwoControlsAtOnce) {
  start("");
  run(kHudBack);
  const glm::vec2 gas = centreOfButton("GAS"), right = centreOfButton(">");
  game_.reset();
  std::ostringstream script;
  script << "7.0 finger down 5 " << gas.x << " " << gas.y << "\n7.5 finger down 9 " << right.x << " " << right.y
         << "\n9.5 finger up 9\n";
  start(script.str());
  // The start position is taken at 6 seconds, before the first finger comes down at 7.0. Three
  // more seconds lead to 9.0, when both fingers are down.
  run(kHudBack);
  const Vec3 startAt = game_->session().world().findWithTag("Player")->transform().position();
  run(3.0f);
  const Input& input = game_->session().world().input();
  EXPECT_NE(input.touch(0), nullptr);
  EXPECT_NE(input.touch(1), nullptr);
  EXPECT_EQ(input.touch(5), nullptr) << "the script's ids do not reach the game: the devices' do";
  EXPECT_TRUE(button("Canvas/Hud/AcceleratorButton").isHeld());
  EXPECT_TRUE(button("Canvas/Hud/SteerButtons/SteerRight").isHeld());
  const SceneObject& car = *game_->session().world().findWithTag("Player");
  EXPECT_GT(glm::length(car.transform().position() - startAt), 2.0f) << "the car drove";
  EXPECT_GT(car.transform().forward().x, 0.1f) << "the car turned right";
  // At 10 seconds finger 9 has been up since 9.5, while finger 5 is never lifted: releasing one
  // control must not let go of the other.
  run(1.0f);
  EXPECT_FALSE(button("Canvas/Hud/SteerButtons/SteerRight").isHeld());
  EXPECT_TRUE(button("Canvas/Hud/AcceleratorButton").isHeld());
}

}  // namespace
}  // namespace engine
