/*
 * Feeds hand-made RawInput frames through InputBridge::apply and reads the result back from Input,
 * for the mouse, fingers and gamepad. The tests that depend on an earlier state set it up first
 * and call endFrame, so that what they read afterwards belongs to the frame under test. The mouse
 * and finger tests are tables of cases, while the gamepad tests apply two frames in a row to see
 * what carries over.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/input/Input.h"
#include "runtime/app/InputBridge.h"

// The mouse reaches the engine's input with every edge of the frame, so the
// UI, which reads only the engine's input, sees taps shorter than a frame.
namespace engine {
namespace {

// One frame of mouse input and what Input must report after it. heldBefore is the engine's button
// state from the previous frame, device is what the mouse reports now.
struct BridgeCase {
  std::string name;
  bool heldBefore;
  // Braced values are held, pressed, released: {false, true, true} is a button that went down and
  // up again within the frame and ends up released.
  ButtonState device;
  glm::vec2 deltaPx;
  bool held, pressed, released;
  glm::vec2 position;  // where the engine's pointer ends up
};

// GoogleTest finds this by argument lookup and prints the case's name on failure instead of its
// raw bytes.
void PrintTo(const BridgeCase& c, std::ostream* out) { *out << c.name; }

// Kept different from kMouse so that the final position tells whether the bridge moved the pointer
// or left it alone.
const glm::vec2 kScriptPointer{5, 5};
const glm::vec2 kMouse{300, 200};

class InputBridgePointer : public testing::TestWithParam<BridgeCase> {};

TEST_P(InputBridgePointer, HandsTheEngineEveryEdgeOfTheFrame) {
  const BridgeCase& c = GetParam();
  Input input;
  input.setPointer(kScriptPointer, c.heldBefore);
  // Ends the frame in which the pointer was set, so a press made by setPointer isn't mistaken for
  // one made by apply.
  input.endFrame();
  RawInput raw;
  raw.pointerPx = kMouse;
  raw.pointerDeltaPx = c.deltaPx;
  raw.pointer = c.device;
  InputBridge::apply(raw, input);
  EXPECT_EQ(input.pointerButtonHeld(), c.held);
  EXPECT_EQ(input.pointerPressed(), c.pressed);
  EXPECT_EQ(input.pointerReleased(), c.released);
  EXPECT_EQ(input.pointerPosition(), c.position);
}

// The last two rows differ in what the mouse does. With a delta of {3, 0} the pointer goes to
// kMouse at {300, 200}; with no delta and no button activity it stays at {5, 5} and stays held,
// although the device says the button is up.
INSTANTIATE_TEST_SUITE_P(
    Mouse, InputBridgePointer,
    testing::Values(BridgeCase{"Down", false, {true, true, false}, {0, 0}, true, true, false, kMouse},
                    BridgeCase{"Up", true, {false, false, true}, {0, 0}, false, false, true, kMouse},
                    BridgeCase{"TapWithinAFrame", false, {false, true, true}, {0, 0}, false, true, true, kMouse},
                    BridgeCase{"UpAndDownAgainWithinAFrame", true, {true, true, true}, {0, 0}, true, true, true, kMouse},
                    BridgeCase{"MoveWhileHeld", true, {true, false, false}, {3, 0}, true, false, false, kMouse},
                    BridgeCase{"UntouchedLeavesTheScriptsPointer", true, {false, false, false}, {0, 0}, true, false,
                               false, kScriptPointer}),
    [](const testing::TestParamInfo<BridgeCase>& info) { return info.param.name; });

// The right stick turns the view; Y is the camera key, pressed and released with it.
struct FingerCase {
  std::string name;
  bool downBefore;
  // Same order as the mouse cases: held, pressed, released.
  ButtonState contact;
  bool held, pressed, released;
  // Travel since the previous frame, expected to be zero when the contact began in this frame.
  glm::vec2 moved;
};

void PrintTo(const FingerCase& c, std::ostream* out) { *out << c.name; }

class InputBridgeFinger : public testing::TestWithParam<FingerCase> {};

TEST_P(InputBridgeFinger, HandsTheEngineEveryEdgeOfTheFrameApartFromThePointer) {
  const FingerCase& c = GetParam();
  Input input;
  // The earlier contact is at {100, 100} and the frame under test puts the finger at {130, 90}, so
  // a finger that was already down has moved {30, -10}.
  if (c.downBefore) input.touchDown(4, {100, 100});
  input.endFrame();
  RawInput raw;
  raw.fingers[4] = FingerState{{130, 90}, c.contact};
  InputBridge::apply(raw, input);
  const Touch* touch = input.touch(4);
  // Must be fatal, because the checks below dereference the pointer.
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->held, c.held);
  EXPECT_EQ(touch->pressed, c.pressed);
  EXPECT_EQ(touch->released, c.released);
  EXPECT_EQ(touch->position, glm::vec2(130, 90));
  EXPECT_EQ(touch->moved, c.moved);
  // A finger must not press the mouse pointer as well.
  EXPECT_FALSE(input.pointerButtonHeld());
}

// LiftedAndDownAgain expects no movement although the finger was down before: the new contact
// starts where it lands, so the {30, -10} from the old one isn't a drag. LiftedAfterSliding still
// reports that travel, since it is the same contact ending.
INSTANTIATE_TEST_SUITE_P(
    Edges, InputBridgeFinger,
    testing::Values(FingerCase{"Down", false, {true, true, false}, true, true, false, {0, 0}},
                    FingerCase{"Dragged", true, {true, false, false}, true, false, false, {30, -10}},
                    FingerCase{"LiftedAfterSliding", true, {false, false, true}, false, false, true, {30, -10}},
                    FingerCase{"TapWithinOneFrame", false, {false, true, true}, false, true, true, {0, 0}},
                    FingerCase{"LiftedAndDownAgain", true, {true, true, true}, true, true, true, {0, 0}}),
    [](const testing::TestParamInfo<FingerCase>& info) { return info.param.name; });

TEST(InputBridgeGamepad, RightStickAndYReachTheCameraControls) {
  Input input;
  RawInput raw;
  raw.gamepad.connected = true;
  raw.gamepad.rightStickX = 0.5f;
  raw.gamepad.rightStickY = -0.25f;
  raw.gamepad.y = {true, true, false};
  InputBridge::apply(raw, input);
  // Both axes arrive unscaled and with their sign kept.
  EXPECT_EQ(input.getAxis("Look X"), 0.5f);
  EXPECT_EQ(input.getAxis("Look Y"), -0.25f);
  EXPECT_TRUE(input.getKeyDown("c"));
  input.endFrame();

  raw.gamepad = GamepadState{};  // the pad is gone: nothing stays turned or held
  // Set after the reset, which wiped the whole pad state, so that the frame carries the release of
  // Y.
  raw.gamepad.y = {false, false, true};
  InputBridge::apply(raw, input);
  EXPECT_EQ(input.getAxis("Look X"), 0.0f);
  EXPECT_FALSE(input.getKey("c"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The gamepad reaches the engine by button name, with both edges of a press
// shorter than a frame, and its B button is the back key.
TEST(InputBridgePad, ButtonsByNameWithEveryEdge) {
  Input input;
  RawInput raw;
  raw.gamepad.connected = true;
  raw.gamepad.dpadDown = {true, true, false};
  // A tap shorter than a frame: both edges must be seen while the button reads as not held.
  raw.gamepad.a = {false, true, true};
  raw.gamepad.leftStickX = 0.75f;
  InputBridge::apply(raw, input);
  EXPECT_TRUE(input.getPadButtonDown("down"));
  EXPECT_TRUE(input.getPadButton("down"));
  EXPECT_TRUE(input.getPadButtonDown("a"));
  EXPECT_TRUE(input.getPadButtonUp("a"));
  EXPECT_FALSE(input.getPadButton("a"));
  EXPECT_FLOAT_EQ(input.getAxis("Stick X"), 0.75f);
  EXPECT_FALSE(input.getKey("down")) << "the d-pad is not the arrow key";

  input.endFrame();
  RawInput next;
  next.gamepad.connected = true;
  next.gamepad.dpadDown = {true, true, true};  // let go and pressed again within the frame
  // A release with no press before it, which must not come out as a back release.
  next.gamepad.b = {false, false, true};
  InputBridge::apply(next, input);
  EXPECT_TRUE(input.getPadButton("down"));
  EXPECT_TRUE(input.getPadButtonDown("down"));
  EXPECT_FALSE(input.backReleased()) << "B was never down";
}

TEST(InputBridgePad, BIsTheBackKey) {
  Input input;
  RawInput raw;
  raw.gamepad.connected = true;
  raw.gamepad.b = {true, true, false};
  InputBridge::apply(raw, input);
  EXPECT_TRUE(input.backPressed());
  input.endFrame();
  // This time the release follows a press from the previous frame, so it does count.
  raw.gamepad.b = {false, false, true};
  InputBridge::apply(raw, input);
  EXPECT_TRUE(input.backReleased());
}

}  // namespace
}  // namespace engine
