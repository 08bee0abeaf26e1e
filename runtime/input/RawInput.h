#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

struct ButtonState {
  bool held = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
};

// A finger on the screen, apart from the mouse's pointer.
struct FingerState {
  glm::vec2 px{0.0f};  // window coordinates, from the top-left
  ButtonState contact;
};

struct GamepadState {
  bool connected = false;
  // -1..1 after the dead zone; y is positive when the stick is pushed up.
  float leftStickX = 0.0f;
  float leftStickY = 0.0f;
  float rightStickX = 0.0f;
  float rightStickY = 0.0f;
  // 0..1
  float leftTrigger = 0.0f;
  float rightTrigger = 0.0f;
  ButtonState a;
  ButtonState b;
  ButtonState x;
  ButtonState y;
  ButtonState start;
  ButtonState back;
  ButtonState leftShoulder;
  ButtonState rightShoulder;
  ButtonState dpadUp;
  ButtonState dpadDown;
  ButtonState dpadLeft;
  ButtonState dpadRight;
};

// The state of the input devices for one frame. Key names are lower case:
// "up", "down", "left", "right", "w", "space", "escape", "return", "f11", letters,
// digits; they name the key's position on a US layout, so W-A-S-D stays under
// the same fingers on every layout.
struct RawInput {
  std::set<std::string, std::less<>> keysHeld;
  std::set<std::string, std::less<>> keysPressed;
  std::set<std::string, std::less<>> keysReleased;

  glm::vec2 pointerPx{0.0f};       // window coordinates, from the top-left
  glm::vec2 pointerDeltaPx{0.0f};  // movement since the last frame
  float wheelDelta = 0.0f;         // positive: away from the user
  ButtonState pointer;             // the mouse's primary button
  // The fingers on the screen and those lifted this frame, by the lowest id
  // that was free when each came down (0 first).
  std::map<int, FingerState> fingers;

  GamepadState gamepad;

  // Escape or the gamepad's back button, this frame.
  bool backPressed = false;
  bool quitRequested = false;

  bool keyHeld(std::string_view name) const { return keysHeld.contains(name); }
  bool keyPressed(std::string_view name) const { return keysPressed.contains(name); }
  bool keyReleased(std::string_view name) const { return keysReleased.contains(name); }
};

}  // namespace engine
