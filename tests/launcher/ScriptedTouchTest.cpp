/*
 * Plays level 1 without a window and checks what pointer and finger input does to the on-screen
 * controls and the car. Most tests find the controls in a throwaway session, write their positions
 * into a script, start the tested session on it and step it to moments between the scripted
 * events. Script times count from the start of the session, so they are written relative to the
 * HUD's return. The ad test sets the pointer directly instead.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "platform/log/Log.h"
#include "sdk/services/SdkServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenRect.h"
#include "platform/vehicle/VehicleController.h"
#include "runtime/screen/AdOverlay.h"
#include "runtime/session/GameSession.h"
#include "tests/common/ScratchFolder.h"

// Headless runs of level 1 touched by an input script's pointer: the script
// presses the on-screen controls where the player sees them, through the
// same UI the window uses.
namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A level opens with its mission message over the screen; the HUD is back after this.
constexpr float kHudBack = 6.0f;

glm::vec2 centreOf(const PixelRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

class ScriptedTouch : public testing::Test {
 protected:
  // The log is shared by the whole process, so errors left by an earlier test would spoil the
  // errorCount checks.
  ScriptedTouch() { Log::shared().clear(); }
  ~ScriptedTouch() override {
    session_.reset();
  }

  // The window size stays at its default of 1280x720, which wheelPlaces() and the finger position
  // 640 360 count on.
  LaunchOptions levelOne() const {
    LaunchOptions options;
    options.mode = LaunchOptions::Mode::Headless;
    options.level = 1;
    options.assetDir = PARKING_SOURCE_DIR "/Assets";
    options.dataDir = (dir_ / "data").string();
    return options;
  }

  // Where each labelled button of level 1's screen is, as the player sees it.
  std::map<std::string, glm::vec2> buttonCentres() { return buttonCentres(levelOne()); }
  // Plays a session of its own until the HUD is back, about 360 frames, and reads the laid out UI.
  // Of several buttons with one label the last is kept, and a label that is not shown makes the
  // caller's at() throw, which fails the test. The session ends on return, before start() opens
  // the same data folder.
  std::map<std::string, glm::vec2> buttonCentres(const LaunchOptions& options) {
    GameSession probe;
    std::string error;
    EXPECT_TRUE(probe.start(options, nullptr, error)) << error;
    for (float t = 0; t < kHudBack; t += kFrame) probe.frame(kFrame);
    std::map<std::string, glm::vec2> centres;
    for (const UiItem& item : probe.layOutUi()) {
      if (const auto* b = std::get_if<UiButton>(&item)) centres[b->label] = centreOf(b->rect);
    }
    return centres;
  }

  // Level 1's button that switches to the wheel, the wheel's centre, and a
  // radius well inside its rim.
  struct WheelPlaces {
    glm::vec2 modeButton, wheel;
    float radius;
  };
  // Works out the rectangles from the scene objects by path, without playing a frame. The radius
  // is 0.4 of the wheel's width: for a width of 200 it is 80, where the rectangle's edge is at
  // 100.
  WheelPlaces wheelPlaces() {
    GameSession probe;
    std::string error;
    if (!probe.start(levelOne(), nullptr, error)) {
      // ASSERT needs a function returning void, so the failure is added by hand and an empty
      // result returned.
      ADD_FAILURE() << error;
      return {};
    }
    const ScreenRect b = layoutRect(*probe.world().find("Canvas/Hud/ChangeControls"), 1280, 720);
    const ScreenRect w = layoutRect(*probe.world().find("Canvas/Hud/SteeringWheel"), 1280, 720);
    return {{b.x + b.width / 2, b.y + b.height / 2}, {w.x + w.width / 2, w.y + w.height / 2}, w.width * 0.4f};
  }

  void start(const std::string& script, LaunchOptions options) {
    options.scriptFile = (dir_ / "touch.txt").string();
    // The temporary stream closes at the end of the statement, so the whole script is on disk
    // before the session starts.
    std::ofstream(options.scriptFile) << script;
    session_ = std::make_unique<GameSession>();
    std::string error;
    ASSERT_TRUE(session_->start(options, nullptr, error)) << error;
  }
  void start(const std::string& script) { start(script, levelOne()); }

  // Calls add up: run(9.5f) and then run(0.6f) leave the session near 10.1 s. Summed frames do not
  // hit a time exactly, so checks stay some frames away from script events.
  void run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) session_->frame(kFrame);
  }

  Button& button(const std::string& path) {
    SceneObject* object = session_->world().find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->getComponent<Button>();
  }
  SceneObject& player() { return *session_->world().findWithTag("Player"); }

  test_support::ScratchFolder scratch_{"parking-touch"};
  const std::filesystem::path dir_ = scratch_.path();
  std::unique_ptr<GameSession> session_;
};

struct PedalCase {
  std::string name;
  std::string label;     // the button the pointer holds down
  std::string heldPath;  // its object
  bool driveWithKey;     // hold the throttle key as well, to see steering
  float minimumKmh;   // the car may also stop at a cone it steered into
  float headingSign;  // +1: the car turns to its right, -1: left, 0: straight
};

void PrintTo(const PedalCase& c, std::ostream* out) { *out << c.name; }

class ScriptedPedals : public ScriptedTouch, public testing::WithParamInterface<PedalCase> {};

// The control is pressed at 7 s and let go at 10 s. The first checks run at 9.5 s, inside that
// span, and the last at 10.1 s, a few frames after the release.
TEST_P(ScriptedPedals, APointerHeldOnAControlDrivesTheCarUntilItComesUp) {
  const PedalCase& c = GetParam();
  const glm::vec2 at = buttonCentres().at(c.label);
  std::ostringstream script;
  script << kHudBack + 1 << " pointer " << at.x << " " << at.y << " down\n";
  if (c.driveWithKey) script << kHudBack + 1 << " key down up\n";
  script << kHudBack + 4 << " pointer " << at.x << " " << at.y << " up\n";
  start(script.str());
  run(kHudBack + 3.5f);
  EXPECT_TRUE(button(c.heldPath).isHeld()) << "held for as long as the pointer is down";
  EXPECT_FALSE(session_->world().input().pointerHeld()) << "a press on a control is the UI's, not a camera drag";
  const auto* car = player().getComponent<VehicleController>();
  EXPECT_GE(car->speedKmh(), c.minimumKmh);
  const float headingX = player().transform().forward().x;
  // A heading x near 0 means the car kept its line, and a positive one that it turned right. The
  // sign lets one check serve both sides: -0.3 after a left turn, times -1, is 0.3 and passes.
  if (c.headingSign == 0.0f) {
    EXPECT_NEAR(headingX, 0.0f, 0.05f);
  } else {
    EXPECT_GT(headingX * c.headingSign, 0.1f) << "heading x " << headingX;
  }
  run(0.6f);
  EXPECT_FALSE(button(c.heldPath).isHeld()) << "let go with the pointer";
  EXPECT_EQ(Log::shared().errorCount(), 0u);
}

// The pedal case moves the car by the pedal alone, so it asks for at least 5 km/h. The steering
// cases drive with the throttle key and allow a stop at a cone, so their minimum is 0. The last
// argument names each test after its case, so the names must not repeat.
INSTANTIATE_TEST_SUITE_P(
    Level1, ScriptedPedals,
    testing::Values(PedalCase{"GasPedal", "GAS", "Canvas/Hud/AcceleratorButton", false, 5.0f, 0.0f},
                    PedalCase{"SteerLeft", "<", "Canvas/Hud/SteerButtons/SteerLeft", true, 0.0f, -1.0f},
                    PedalCase{"SteerRight", ">", "Canvas/Hud/SteerButtons/SteerRight", true, 0.0f, 1.0f}),
    [](const testing::TestParamInfo<PedalCase>& info) { return info.param.name; });

TEST_F(ScriptedTouch, APointerDraggedRoundTheWheelSteersTheCar) {
  const auto [modeButton, wheel, radius] = wheelPlaces();
  // Switch to the wheel, grab its right edge and sweep half a turn clockwise
  // over its bottom to its left edge, then drive.
  std::ostringstream script;
  // Screen y grows downwards, so wheel.y + radius is the bottom. Passing through it makes two
  // quarter turns; a jump straight from right to left would not tell which way round the sweep
  // went. The pointer stays down because the check at 10 s expects it held.
  script << kHudBack + 1.0f << " pointer " << modeButton.x << " " << modeButton.y << " down\n"
         << kHudBack + 1.1f << " pointer " << modeButton.x << " " << modeButton.y << " up\n"
         << kHudBack + 2.0f << " pointer " << wheel.x + radius << " " << wheel.y << " down\n"
         << kHudBack + 2.2f << " pointer " << wheel.x << " " << wheel.y + radius << " move\n"
         << kHudBack + 2.4f << " pointer " << wheel.x - radius << " " << wheel.y << " move\n"
         << kHudBack + 2.4f << " key down up\n";
  start(script.str());
  run(kHudBack + 4.0f);
  EXPECT_GT(session_->world().find("Canvas/Hud/SteeringWheel")->transform().localEulerAngles().z, 90.0f);
  EXPECT_TRUE(session_->world().input().pointerHeld()) << "a press on the wheel is the game's";
  EXPECT_GT(player().transform().forward().x, 0.1f) << "the car turned right";
}

// Two thumbs: one on the pedal, one on a steer button, each a finger of its own.
TEST_F(ScriptedTouch, TwoFingersHoldTheGasPedalAndASteerButtonAndTheCarDrivesAndTurns) {
  const auto centres = buttonCentres();
  const glm::vec2 gas = centres.at("GAS"), right = centres.at(">");
  std::ostringstream script;
  // Finger 0 takes the pedal at 7 s and finger 1 the steer button at 7.5 s; finger 1 alone comes
  // up at 10 s. The checks run at 9.5 s and 10.1 s.
  script << kHudBack + 1 << " finger down 0 " << gas.x << " " << gas.y << "\n"
         << kHudBack + 1.5f << " finger down 1 " << right.x << " " << right.y << "\n"
         << kHudBack + 4 << " finger up 1\n";
  start(script.str());
  run(kHudBack);
  // Taken at 6 s, before the first finger comes down at 7 s, so the distance measures driving
  // under the fingers.
  const Vec3 startAt = player().transform().position();
  run(3.5f);
  EXPECT_TRUE(button("Canvas/Hud/AcceleratorButton").isHeld());
  EXPECT_TRUE(button("Canvas/Hud/SteerButtons/SteerRight").isHeld());
  // It may stop at a cone it steered into.
  EXPECT_GT(glm::length(player().transform().position() - startAt), 2.0f) << "the car drove";
  EXPECT_GT(player().transform().forward().x, 0.1f) << "the car turned right";
  run(0.6f);
  EXPECT_FALSE(button("Canvas/Hud/SteerButtons/SteerRight").isHeld()) << "let go with its finger";
  EXPECT_TRUE(button("Canvas/Hud/AcceleratorButton").isHeld()) << "the other finger is still down";
  EXPECT_EQ(Log::shared().errorCount(), 0u);
}

TEST_F(ScriptedTouch, AFingerSlidingOffTheGasPedalLetsItGoWithoutTurningTheCamera) {
  const glm::vec2 gas = buttonCentres().at("GAS");
  std::ostringstream script;
  // The point 640 360 is the middle of the 1280x720 screen. The finger slides there at 8 s,
  // between the checks at 7.5 s and 8.5 s, and does not come up, so touch(0) still finds it.
  script << kHudBack + 1 << " finger down 0 " << gas.x << " " << gas.y << "\n"
         << kHudBack + 2 << " finger move 0 640 360\n";
  start(script.str());
  run(kHudBack + 1.5f);
  EXPECT_TRUE(button("Canvas/Hud/AcceleratorButton").isHeld());
  run(1.0f);
  EXPECT_FALSE(button("Canvas/Hud/AcceleratorButton").isHeld());
  const Touch* finger = session_->world().input().touch(0);
  ASSERT_NE(finger, nullptr);
  EXPECT_TRUE(finger->onUi) << "a press that began on a control stays the UI's";
}

// The wheel follows the finger that took it while another holds the pedal.
TEST_F(ScriptedTouch, AFingerTurnsTheWheelWhileAnotherHoldsTheGasPedal) {
  const auto centres = buttonCentres();
  const glm::vec2 gas = centres.at("GAS");
  const auto [modeButton, wheel, radius] = wheelPlaces();
  std::ostringstream script;
  // Finger 3 switches to the wheel and is up again before the others come down. Fingers 0 and 1
  // stay down to the end, so the pedal is still held at the 10 s check.
  script << kHudBack + 1.0f << " finger down 3 " << modeButton.x << " " << modeButton.y << "\n"
         << kHudBack + 1.1f << " finger up 3\n"
         << kHudBack + 1.5f << " finger down 0 " << gas.x << " " << gas.y << "\n"
         << kHudBack + 2.0f << " finger down 1 " << wheel.x + radius << " " << wheel.y << "\n"
         << kHudBack + 2.2f << " finger move 1 " << wheel.x << " " << wheel.y + radius << "\n"
         << kHudBack + 2.4f << " finger move 1 " << wheel.x - radius << " " << wheel.y << "\n";
  start(script.str());
  run(kHudBack);
  const Vec3 startAt = player().transform().position();
  run(4.0f);
  EXPECT_GT(session_->world().find("Canvas/Hud/SteeringWheel")->transform().localEulerAngles().z, 90.0f);
  EXPECT_TRUE(button("Canvas/Hud/AcceleratorButton").isHeld());
  EXPECT_GT(glm::length(player().transform().position() - startAt), 2.0f) << "the car drove";
  EXPECT_GT(player().transform().forward().x, 0.1f) << "the car turned right";
}

TEST_F(ScriptedTouch, APressByNameLastsUntilTheScriptReleasesIt) {
  // A press by path needs no position, so there is no probe session. The checks at 8.5 s and 9.5 s
  // lie on either side of the release.
  start("7.0 press Canvas/Hud/AcceleratorButton\n9.0 release Canvas/Hud/AcceleratorButton\n");
  run(kHudBack + 2.5f);
  EXPECT_TRUE(button("Canvas/Hud/AcceleratorButton").isHeld());
  EXPECT_GT(player().getComponent<VehicleController>()->speedKmh(), 5.0f);
  run(1.0f);
  EXPECT_FALSE(button("Canvas/Hud/AcceleratorButton").isHeld());
}

TEST_F(ScriptedTouch, ATapOnAButtonClicksItOnce) {
  const glm::vec2 at = buttonCentres().at("GEAR D");
  std::ostringstream script;
  script << kHudBack + 1.0f << " pointer " << at.x << " " << at.y << " down\n"
         << kHudBack + 1.1f << " pointer " << at.x << " " << at.y << " up\n";
  start(script.str());
  run(kHudBack + 1.5f);
  // The gear changed once: a second click would have changed it back.
  EXPECT_TRUE(session_->world().find("Canvas/Hud/ReverseButton")->activeSelf());
  EXPECT_FALSE(session_->world().find("Canvas/Hud/DriveButton")->activeSelf());
}

TEST_F(ScriptedTouch, TheAdsCloseButtonClosesAFullScreenAdAndShieldsTheGameUnderIt) {
  LaunchOptions options = levelOne();
  options.adFill = 1.0;
  const glm::vec2 gas = buttonCentres().at("GAS");
  start("", options);
  auto* sdk = session_->world().findSystem<SdkServices>();
  ASSERT_NE(sdk, nullptr);
  auto& ads = sdk->adMediation();
  run(6.0f);
  ads.loadInterstitial("touch-test");
  run(6.0f);
  ASSERT_TRUE(ads.isInterstitialReady("touch-test"));
  ads.showInterstitial("touch-test");
  run(0.2f);
  ASSERT_TRUE(sdk->simulatedAdMediation().shownFullScreenAd());
  // A negative place marks the button as not found yet. Ids from AdOverlay::kFirstId up are taken
  // as the overlay's, which tells its button from the game's own.
  glm::vec2 close{-1.0f};
  for (const UiItem& item : session_->layOutUi()) {
    if (const auto* b = std::get_if<UiButton>(&item); b && b->id >= AdOverlay::kFirstId) close = centreOf(b->rect);
  }
  ASSERT_GE(close.x, 0.0f) << "the ad shows a close button";

  // The pointer is set from here because the close button's place is known only once the ad shows.
  Input& input = session_->world().input();
  input.setPointer(gas, true);
  run(0.5f);
  EXPECT_FALSE(button("Canvas/Hud/AcceleratorButton").isHeld()) << "the ad covers the pedal";
  input.setPointer(gas, false);
  input.setPointer(close, true);
  // The press gets a frame of its own, so the UI meets the pointer down on the button before it
  // comes up.
  session_->frame(kFrame);
  input.setPointer(close, false);
  run(0.2f);
  EXPECT_FALSE(sdk->simulatedAdMediation().shownFullScreenAd()) << "the close button was pressed";
}

// A script recorded in a bigger window replays headless at that size: its
// pointer meets the buttons where that window showed them.
TEST_F(ScriptedTouch, AHeadlessRunLaysTheScreenOutAtTheSizeAskedFor) {
  // The same options go to the probe and to the tested session, so a position read from one fits
  // the other. An x above 1280 would lie outside the default screen, which shows that the larger
  // size was used.
  LaunchOptions big = levelOne();
  big.windowWidth = 1600;
  big.windowHeight = 900;
  const glm::vec2 gas = buttonCentres(big).at("GAS");
  EXPECT_GT(gas.x, 1280.0f) << "laid out on 1600x900, not on the default 1280x720";
  std::ostringstream script;
  script << kHudBack + 1 << " pointer " << gas.x << " " << gas.y << " down\n";
  start(script.str(), big);
  run(kHudBack + 3.0f);
  EXPECT_TRUE(button("Canvas/Hud/AcceleratorButton").isHeld());
}

}  // namespace
}  // namespace engine
