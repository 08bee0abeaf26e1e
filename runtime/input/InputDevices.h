#pragma once

#include "runtime/input/RawInput.h"

#include <SDL.h>

#include <map>

namespace engine {

// Turns SDL's events into one RawInput per frame:
//   beginFrame(); for each event: handleEvent(e); endFrame();
// Any connected game controller drives; the one used last is reported.
// Fingers come from SDL's finger events alone, in window coordinates of
// `setWindowSize`; the mouse events SDL makes up from a touch (which the
// window asks it not to make) are left out, so a finger never counts twice.
class InputDevices {
 public:
  InputDevices() = default;
  ~InputDevices();
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  void beginFrame();
  void handleEvent(const SDL_Event& event);
  void endFrame();

  const RawInput& state() const { return state_; }
  // The window's size in the mouse's coordinates, which a finger's
  // position (a fraction of the window) is scaled to.
  void setWindowSize(glm::vec2 size) { windowSize_ = size; }

  // Stick travel below this fraction counts as centred.
  static constexpr float kStickDeadZone = 0.15f;

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;  // null for a pad we did not open
    float axes[SDL_CONTROLLER_AXIS_MAX] = {};
    ButtonState buttons[SDL_CONTROLLER_BUTTON_MAX] = {};
  };

  void pressKey(const std::string& name);
  void releaseKey(const std::string& name);
  void releaseEverything();
  void openController(int deviceIndex);
  void closeController(SDL_JoystickID instance);
  void setPadButton(SDL_JoystickID instance, int button, bool down);
  void updateGamepadState();
  void handleFinger(const SDL_TouchFingerEvent& event, Uint32 type);

  RawInput state_;
  glm::vec2 windowSize_{1280.0f, 720.0f};
  // SDL's device and finger of each finger down, and the id it was given.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingerIds_;
  glm::vec2 lastFramePointerPx_{0.0f};
  bool pointerSeen_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
  SDL_JoystickID activePad_ = -1;
};

}  // namespace engine
