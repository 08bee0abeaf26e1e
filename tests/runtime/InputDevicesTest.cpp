/*
 * Feeds hand-made SDL events to InputDevices one frame at a time and checks the RawInput that
 * comes out. The small builders fill in an event, frame plays a list of them between beginFrame
 * and endFrame, and the tests read the resulting state. Most of them turn on the difference
 * between held, which lasts over frames, and pressed or released, which belong to a single frame.
 * The rest cover what must be let go when the focus or a gamepad is lost, and which device is
 * reported when several speak.
 */
#include "runtime/input/InputDevices.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
  // The empty braces zero the whole event, so a field a builder does not set reads as 0.
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  return event;
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  // The source id `which` stays 0, an ordinary mouse; the touch test overwrites it.
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event mouseMotion(int x, int y) {
  // The relative motion fields stay 0, so a delta the tests see must come from comparing
  // positions.
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  // The pad's instance id, the same one its button and removal events carry; it tells two pads
  // apart.
  event.caxis.which = pad;
  event.caxis.axis = static_cast<Uint8>(axis);
  event.caxis.value = value;
  return event;
}

SDL_Event padButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.which = pad;
  event.cbutton.button = static_cast<Uint8>(button);
  return event;
}

SDL_Event padRemoved(SDL_JoystickID pad) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal SDL gives the instance id here, so it matches the id in the pad's earlier
  // events.
  event.cdevice.which = pad;
  return event;
}

SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

// One frame of input made of these events.
// A finger at a fraction of the window, as SDL gives it.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 3) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// Plays one whole frame; an empty list is a frame in which nothing happens, which ends the pressed
// and released marks of the frame before. The result is a reference to the devices' state and not
// a snapshot, so finish checking one frame before playing the next.
const RawInput& frame(InputDevices& input, const std::vector<SDL_Event>& events) {
  input.beginFrame();
  for (const SDL_Event& event : events) input.handleEvent(event);
  input.endFrame();
  return input.state();
}

struct KeyName {
  SDL_Scancode scancode;
  std::string name;
};

// GoogleTest finds this by argument lookup and prints the name in a failure instead of the raw
// bytes.
void PrintTo(const KeyName& c, std::ostream* out) { *out << c.name; }

class KeyNames : public testing::TestWithParam<KeyName> {};

TEST_P(KeyNames, KeyIsHeldPressedAndReleasedByItsLowerCaseName) {
  InputDevices input;
  const KeyName& key = GetParam();
  const RawInput& down = frame(input, {keyEvent(SDL_KEYDOWN, key.scancode)});
  EXPECT_TRUE(down.keyHeld(key.name));
  EXPECT_TRUE(down.keyPressed(key.name));
  EXPECT_FALSE(down.keyReleased(key.name));
  // No event arrives for a key that simply stays down, so held must be remembered from the frame
  // before while pressed must not.
  const RawInput& still = frame(input, {});
  EXPECT_TRUE(still.keyHeld(key.name));
  EXPECT_FALSE(still.keyPressed(key.name));
  const RawInput& up = frame(input, {keyEvent(SDL_KEYUP, key.scancode)});
  EXPECT_FALSE(up.keyHeld(key.name));
  EXPECT_TRUE(up.keyReleased(key.name));
}

INSTANTIATE_TEST_SUITE_P(GameKeys, KeyNames,
                         testing::Values(KeyName{SDL_SCANCODE_UP, "up"}, KeyName{SDL_SCANCODE_DOWN, "down"},
                                         KeyName{SDL_SCANCODE_LEFT, "left"}, KeyName{SDL_SCANCODE_RIGHT, "right"},
                                         KeyName{SDL_SCANCODE_W, "w"}, KeyName{SDL_SCANCODE_A, "a"},
                                         KeyName{SDL_SCANCODE_SPACE, "space"}, KeyName{SDL_SCANCODE_ESCAPE, "escape"},
                                         KeyName{SDL_SCANCODE_RETURN, "return"}, KeyName{SDL_SCANCODE_F11, "f11"},
                                         KeyName{SDL_SCANCODE_7, "7"}),
                         [](const auto& info) { return "Key_" + info.param.name; });

TEST(InputDevices, AutoRepeatIsNotANewPress) {
  InputDevices input;
  frame(input, {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE)});
  // SDL sends a further key-down with the repeat flag set while a key stays down; it must not fire
  // an action again.
  const RawInput& repeated = frame(input, {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true)});
  EXPECT_TRUE(repeated.keyHeld("space"));
  EXPECT_FALSE(repeated.keyPressed("space"));
}

TEST(InputDevices, ATapWithinOneFrameIsPressedAndReleasedButNotHeld) {
  InputDevices input;
  // Both edges fall between one beginFrame and endFrame. Looking only at the final held state
  // would lose the tap altogether.
  const RawInput& tap = frame(input, {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN), keyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN)});
  EXPECT_TRUE(tap.keyPressed("return"));
  EXPECT_TRUE(tap.keyReleased("return"));
  EXPECT_FALSE(tap.keyHeld("return"));
}

TEST(InputDevices, LosingTheWindowFocusLetsGoOfHeldKeysAndThePointer) {
  InputDevices input;
  frame(input, {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)});
  // The key-up happens in another window and never reaches us.
  const RawInput& unfocused = frame(input, {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_FALSE(unfocused.keyHeld("up"));
  // The loss counts as a real release, so code waiting for the release edge gets it as well.
  EXPECT_TRUE(unfocused.keyReleased("up"));
  EXPECT_FALSE(unfocused.pointer.held);
  EXPECT_TRUE(unfocused.pointer.released);
}

TEST(InputDevices, EscapeIsTheBackKeyOnlyInTheFrameItGoesDown) {
  InputDevices input;
  EXPECT_TRUE(frame(input, {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)}).backPressed);
  // The key is still down here, as no key-up was sent, yet back must not fire a second time.
  EXPECT_FALSE(frame(input, {}).backPressed);
}

TEST(InputDevices, PointerButtonPositionAndDelta) {
  InputDevices input;
  // Gives the pointer a known place, so that the next delta is measured from (100, 50).
  frame(input, {mouseMotion(100, 50)});
  // The button event carries a position too and moves the pointer without any motion event: 110 -
  // 100 and 60 - 50 give (10, 10).
  const RawInput& down = frame(input, {mouseButton(SDL_MOUSEBUTTONDOWN, 110, 60)});
  EXPECT_TRUE(down.pointer.pressed);
  EXPECT_TRUE(down.pointer.held);
  EXPECT_EQ(down.pointerPx, glm::vec2(110, 60));
  EXPECT_EQ(down.pointerDeltaPx, glm::vec2(10, 10));
  const RawInput& drag = frame(input, {mouseMotion(140, 40)});
  EXPECT_FALSE(drag.pointer.pressed);
  EXPECT_TRUE(drag.pointer.held);
  // From (110, 60) to (140, 40): y grows downwards, so moving up gives a negative y.
  EXPECT_EQ(drag.pointerDeltaPx, glm::vec2(30, -20));
  const RawInput& up = frame(input, {mouseButton(SDL_MOUSEBUTTONUP, 140, 40)});
  EXPECT_TRUE(up.pointer.released);
  EXPECT_FALSE(up.pointer.held);
  EXPECT_EQ(up.pointerDeltaPx, glm::vec2(0, 0));
}

TEST(InputDevices, EachFingerIsItsOwnPointerInWindowPixelsByTheLowestFreeId) {
  InputDevices input;
  // SDL gives fingers as fractions of the window, so the size has to be known first: 0.5 of 1000
  // by 500 is (500, 250).
  input.setWindowSize({1000, 500});
  // SDL's own ids may be large and unordered; 901 and 77 become 0 and 1 in the order of touching.
  const RawInput& two = frame(input, {finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f, 4)});
  ASSERT_EQ(two.fingers.size(), 2u);
  EXPECT_EQ(two.fingers.at(0).px, glm::vec2(500, 250));
  EXPECT_EQ(two.fingers.at(1).px, glm::vec2(100, 450)) << "another device's finger is another finger";
  EXPECT_TRUE(two.fingers.at(1).contact.pressed && two.fingers.at(1).contact.held);
  EXPECT_FALSE(two.pointer.held) << "a finger is not the mouse";

  // Three events in one frame: finger 901 moves and lifts, and a new one lands. The lift's own
  // position, 0.7 * 1000 = 700, replaces the 600 of the motion. The new finger gets id 2, because
  // 1 is still down and 0 has yet to report its release.
  const RawInput& lifted =
      frame(input, {finger(SDL_FINGERMOTION, 901, 0.6f, 0.5f), finger(SDL_FINGERUP, 901, 0.7f, 0.5f),
                    finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f)});
  EXPECT_EQ(lifted.fingers.at(0).px, glm::vec2(700, 250)) << "lifted where it left the glass";
  EXPECT_TRUE(lifted.fingers.at(0).contact.released);
  EXPECT_FALSE(lifted.fingers.at(0).contact.held);
  EXPECT_FALSE(lifted.fingers.at(1).contact.pressed);
  EXPECT_TRUE(lifted.fingers.at(2).contact.pressed) << "a lifted finger keeps its id until its frame ends";

  // Id 0 now goes to finger 6. The late motion of 901 would put it at (100, 50) if ids were still
  // matched to the old finger.
  const RawInput& next = frame(input, {finger(SDL_FINGERDOWN, 6, 0.3f, 0.3f), finger(SDL_FINGERMOTION, 901, 0.1f, 0.1f)});
  EXPECT_TRUE(next.fingers.at(0).contact.pressed) << "then it is free again";
  EXPECT_EQ(next.fingers.at(0).px, glm::vec2(300, 150)) << "a lifted finger's motion moves nothing";
  // Finger 6 as 0, finger 77 as 1 and finger 5 as 2; the last two have not been lifted.
  EXPECT_EQ(next.fingers.size(), 3u);
}

TEST(InputDevices, MouseEventsMadeUpFromATouchAreLeftOut) {
  InputDevices input;
  SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 40, 40);
  // SDL marks the mouse events it derives from a touch with this id. Taking them too would count
  // one touch twice, as a finger and as the mouse.
  down.button.which = SDL_TOUCH_MOUSEID;
  SDL_Event moved = mouseMotion(60, 60);
  moved.motion.which = SDL_TOUCH_MOUSEID;
  const RawInput& touched = frame(input, {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), down, moved});
  EXPECT_FALSE(touched.pointer.held);
  // Still at its starting place, so neither the button's position nor the motion's got through.
  EXPECT_EQ(touched.pointerPx, glm::vec2(0, 0));
  EXPECT_EQ(touched.fingers.size(), 1u);
}

TEST(InputDevices, LosingTheWindowFocusLiftsEveryFinger) {
  InputDevices input;
  frame(input, {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f)});
  const RawInput& unfocused = frame(input, {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_TRUE(unfocused.fingers.at(0).contact.released);
  // Its lift, when it comes, names a finger no longer followed.
  const RawInput& after = frame(input, {finger(SDL_FINGERUP, 1, 0.1f, 0.1f)});
  // The finger left the list when the frame that reported its release ended, and a stray lift must
  // not bring it back.
  EXPECT_TRUE(after.fingers.empty());
}

TEST(InputDevices, OtherMouseButtonsAreNotThePointer) {
  InputDevices input;
  const RawInput& right = frame(input, {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)});
  EXPECT_FALSE(right.pointer.pressed);
  EXPECT_FALSE(right.pointer.held);
}

TEST(InputDevices, WheelSumsWithinAFrameAndHonoursFlippedDirection) {
  InputDevices input;
  SDL_Event normal{};
  normal.type = SDL_MOUSEWHEEL;
  normal.wheel.y = 2;
  normal.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  // With the flipped direction SDL reports y the other way round, so 3 has to count as -3.
  SDL_Event flipped = normal;
  flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  flipped.wheel.y = 3;
  EXPECT_FLOAT_EQ(frame(input, {normal, normal}).wheelDelta, 4.0f);
  EXPECT_FLOAT_EQ(frame(input, {flipped}).wheelDelta, -3.0f);
  // The sum starts from zero in each frame; otherwise one turn of the wheel would go on scrolling.
  EXPECT_FLOAT_EQ(frame(input, {}).wheelDelta, 0.0f);
}

TEST(InputDevices, QuitIsReportedInItsFrame) {
  InputDevices input;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(frame(input, {quit}).quitRequested);
  EXPECT_FALSE(frame(input, {}).quitRequested);
}

// Raw values are SDL's signed 16-bit axis readings; the expected ones are on the -1..1 scale
// handed to the game.
struct StickCase {
  const char* name;
  Sint16 rawX;
  Sint16 rawY;
  float expectedX;
  float expectedY;
};

void PrintTo(const StickCase& c, std::ostream* out) { *out << c.name; }

class GamepadStick : public testing::TestWithParam<StickCase> {};

TEST_P(GamepadStick, DeadZoneRescaleAndUpIsPositive) {
  InputDevices input;
  const StickCase& c = GetParam();
  const RawInput& state =
      frame(input, {padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, c.rawX), padAxis(3, SDL_CONTROLLER_AXIS_LEFTY, c.rawY)});
  // No device-added event was sent: an axis event alone is enough to make the pad count as
  // connected.
  EXPECT_TRUE(state.gamepad.connected);
  EXPECT_NEAR(state.gamepad.leftStickX, c.expectedX, 0.01f);
  EXPECT_NEAR(state.gamepad.leftStickY, c.expectedY, 0.01f);
}

// The half-way case fits a dead zone of 0.15 with the rest stretched to 0..1: (0.575 - 0.15) /
// 0.85 = 0.5. A reading of 3000 is about 0.09 of the travel and stays inside it. Without the
// stretch the output would jump as the stick leaves the dead zone.
INSTANTIATE_TEST_SUITE_P(Sticks, GamepadStick,
                         testing::Values(StickCase{"AtRest", 0, 0, 0.0f, 0.0f},
                                         // A worn stick at rest does not steer.
                                         StickCase{"InsideTheDeadZone", 3000, -3000, 0.0f, 0.0f},
                                         StickCase{"FullRight", 32767, 0, 1.0f, 0.0f},
                                         // SDL's y grows downwards; pushed up is positive for us.
                                         StickCase{"FullUp", 0, -32768, 0.0f, 1.0f},
                                         StickCase{"FullDown", 0, 32767, 0.0f, -1.0f},
                                         // Half travel beyond the dead zone maps to half of the output.
                                         StickCase{"HalfBeyondTheDeadZone", static_cast<Sint16>(32767 * 0.575f), 0, 0.5f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputDevices, TriggersAndButtonsOfAGamepad) {
  InputDevices input;
  const RawInput& down =
      frame(input, {padAxis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), padButton(1, SDL_CONTROLLER_BUTTON_A, true)});
  EXPECT_FLOAT_EQ(down.gamepad.rightTrigger, 1.0f);
  EXPECT_FLOAT_EQ(down.gamepad.leftTrigger, 0.0f);
  EXPECT_TRUE(down.gamepad.a.pressed);
  EXPECT_TRUE(down.gamepad.a.held);
  // Like a key, a button that sends nothing stays held but is pressed only once.
  const RawInput& held = frame(input, {});
  EXPECT_FALSE(held.gamepad.a.pressed);
  EXPECT_TRUE(held.gamepad.a.held);
  const RawInput& tapped = frame(input, {padButton(1, SDL_CONTROLLER_BUTTON_B, true), padButton(1, SDL_CONTROLLER_BUTTON_B, false)});
  EXPECT_TRUE(tapped.gamepad.b.pressed);
  EXPECT_TRUE(tapped.gamepad.b.released);
}

TEST(InputDevices, GamepadBackAndBButtonsAreTheBackKey) {
  InputDevices input;
  EXPECT_TRUE(frame(input, {padButton(2, SDL_CONTROLLER_BUTTON_BACK, true)}).backPressed);
  EXPECT_TRUE(frame(input, {padButton(2, SDL_CONTROLLER_BUTTON_B, true)}).backPressed);
  // Back and B are still down from the earlier frames, so this also shows that only a fresh press
  // counts.
  EXPECT_FALSE(frame(input, {padButton(2, SDL_CONTROLLER_BUTTON_A, true)}).backPressed);
}

TEST(InputDevices, TheDpadIsReportedApartFromTheArrowKeys) {
  InputDevices input;
  const RawInput& state = frame(input, {padButton(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)});
  EXPECT_TRUE(state.gamepad.dpadLeft.pressed);
  EXPECT_FALSE(state.gamepad.dpadRight.held);
  // Were the d-pad also reported as a key, one push would reach the game twice.
  EXPECT_FALSE(state.keyHeld("left"));
}

TEST(InputDevices, UnpluggingTheGamepadCentresItsStick) {
  InputDevices input;
  frame(input, {padAxis(4, SDL_CONTROLLER_AXIS_LEFTX, 32767), padAxis(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)});
  // A removed pad sends no closing axis events, so its last readings would otherwise keep
  // steering.
  const RawInput& gone = frame(input, {padRemoved(4)});
  EXPECT_FALSE(gone.gamepad.connected);
  EXPECT_FLOAT_EQ(gone.gamepad.leftStickX, 0.0f);
  EXPECT_FLOAT_EQ(gone.gamepad.rightTrigger, 0.0f);
}

TEST(InputDevices, UnpluggingTheGamepadLetsGoOfItsButtons) {
  InputDevices input;
  frame(input, {padButton(4, SDL_CONTROLLER_BUTTON_DPAD_UP, true)});
  const RawInput& gone = frame(input, {padRemoved(4)});
  EXPECT_FALSE(gone.gamepad.dpadUp.held);
  EXPECT_TRUE(gone.gamepad.dpadUp.released) << "else the engine holds the d-pad, and the focus moves, for ever";
  // The release made up for the removal lasts one frame, like an ordinary one.
  EXPECT_FALSE(frame(input, {}).gamepad.dpadUp.released);
}

TEST(InputDevices, TheGamepadUsedLastIsTheOneReported) {
  InputDevices input;
  // Both pads speak within one frame, and pad 2 comes last, so its -1 is the value reported.
  frame(input, {padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767), padAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -32767)});
  EXPECT_FLOAT_EQ(input.state().gamepad.leftStickX, -1.0f);
  // The other pad is unplugged: the remaining one still drives.
  const RawInput& after = frame(input, {padRemoved(2)});
  EXPECT_TRUE(after.gamepad.connected);
  // Pad 1 has sent nothing since, so its reading must have been kept while pad 2 was the one
  // reported.
  EXPECT_FLOAT_EQ(after.gamepad.leftStickX, 1.0f);
}

}  // namespace
}  // namespace engine
