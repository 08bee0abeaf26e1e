#pragma once

#include "runtime/input/RawInput.h"

#include <SDL.h>

#include <map>

namespace engine {

// Turns SDL's events into one RawInput per frame:
//   beginFrame(); for each event: handleEvent(e); endFrame();
// Any connected game controller drives; the one used last is reported.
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

  RawInput state_;
  glm::vec2 lastFramePointerPx_{0.0f};
  bool pointerSeen_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
  SDL_JoystickID activePad_ = -1;
};

}  // namespace engine
