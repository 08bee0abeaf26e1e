#include <gtest/gtest.h>

#include "platform/bindings/ActiveSwitch.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "runtime/screen/ScreenUi.h"

// Fingers on the screen's UI, each a pointer of its own beside the mouse:
// a pedal and a steer button held at once, a finger sliding off a control,
// a finger lifted elsewhere, and the mouse's press as it was.
namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const Vec2 kOnGas{1150, 600};
const Vec2 kOnSteer{100, 600};
const Vec2 kOnMenu{640, 60};
const Vec2 kOnNothing{640, 360};

class FingerPointers : public testing::Test {
 protected:
  FingerPointers() {
    SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    gas = &control(canvas, "Gas", kOnGas);
    steer = &control(canvas, "Steer", kOnSteer);
    menu = &control(canvas, "Menu", kOnMenu);
    menu->onClick.push_back(ButtonBinding{lamp.addComponent<ActiveSwitch>().id(), "deactivate", {}});
  }

  // A 200x100 button centred on `at`.
  Button& control(SceneObject& canvas, const std::string& name, Vec2 at) {
    SceneObject& object = world.createObject(name, &canvas);
    auto& rect = object.addComponent<UiRect>();
    rect.anchor = {0.0f, 0.0f};
    rect.pivot = {0.5f, 0.5f};
    rect.offset = at;
    rect.size = {200.0f, 100.0f};
    return object.addComponent<Button>();
  }

  // One frame: the UI judges the input, then the world steps (and ends the input's frame).
  void frame() {
    ui.handleInput(world);
    world.step(kFrame);
  }
  // The UI's half of a frame: what it made of each finger is read before the world's step.
  void judge() { ui.handleInput(world); }
  const Touch& finger(int id) { return *world.input().touch(id); }

  World world;
  SceneObject& lamp = world.createObject("Lamp");
  ScreenUi ui;
  Button* gas = nullptr;
  Button* steer = nullptr;
  Button* menu = nullptr;
};

TEST_F(FingerPointers, TwoFingersHoldTwoControlsAtOnceAndEachLetsGoOnItsOwn) {
  Input& input = world.input();
  input.touchDown(0, kOnGas);
  input.touchDown(1, kOnSteer);
  judge();
  EXPECT_TRUE(finger(0).onUi);
  EXPECT_TRUE(finger(1).onUi) << "a press on a control is the UI's";
  world.step(kFrame);
  EXPECT_TRUE(gas->isHeld());
  EXPECT_TRUE(steer->isHeld());
  input.touchUp(1);
  frame();
  EXPECT_TRUE(gas->isHeld()) << "the other finger is still on it";
  EXPECT_FALSE(steer->isHeld());
  input.touchDown(1, kOnSteer);
  frame();
  EXPECT_TRUE(steer->isHeld()) << "a new press takes it again";
  input.touchUp(0);
  input.touchUp(1);
  frame();
  EXPECT_FALSE(gas->isHeld());
  EXPECT_FALSE(steer->isHeld());
  EXPECT_TRUE(lamp.activeSelf()) << "holds are not clicks";
}

TEST_F(FingerPointers, AFingerSlidingOffAControlLetsGoOfItAndDoesNotTakeItAgain) {
  Input& input = world.input();
  input.touchDown(0, kOnGas);
  frame();
  ASSERT_TRUE(gas->isHeld());
  input.touchMove(0, kOnNothing);
  judge();
  EXPECT_TRUE(finger(0).onUi) << "the press stays the UI's: it does not turn into a camera drag";
  world.step(kFrame);
  EXPECT_FALSE(gas->isHeld());
  input.touchMove(0, kOnGas);
  frame();
  EXPECT_FALSE(gas->isHeld());
  input.touchMove(0, kOnSteer);
  frame();
  EXPECT_FALSE(steer->isHeld()) << "sliding onto a control presses nothing";
}

TEST_F(FingerPointers, ATapClicksAndAFingerLiftedElsewhereClicksNothing) {
  Input& input = world.input();
  input.touchDown(2, kOnMenu);
  frame();
  input.touchMove(2, kOnNothing);
  frame();
  input.touchUp(2);
  frame();
  EXPECT_TRUE(lamp.activeSelf());
  input.touchDown(2, kOnMenu);
  input.touchUp(2);
  frame();
  EXPECT_FALSE(lamp.activeSelf()) << "a tap within one frame is a click";
}

TEST_F(FingerPointers, AFingerOffTheControlsIsTheGamesAndTheMouseKeepsItsHoldBesideIt) {
  Input& input = world.input();
  input.setPointer(kOnGas, true);
  input.touchDown(0, kOnNothing);
  input.touchDown(1, kOnSteer);
  judge();
  EXPECT_TRUE(finger(0).free());
  world.step(kFrame);
  EXPECT_TRUE(gas->isHeld());
  EXPECT_TRUE(steer->isHeld());
  input.setPointer(kOnNothing, true);
  input.touchUp(1);
  frame();
  EXPECT_TRUE(gas->isHeld()) << "the mouse keeps a hold it slid off";
  EXPECT_FALSE(steer->isHeld());
  EXPECT_FALSE(input.pointerHeld()) << "and its press stays the UI's";
  input.setPointer(kOnNothing, false);
  frame();
  EXPECT_FALSE(gas->isHeld());
}

}  // namespace
}  // namespace engine
