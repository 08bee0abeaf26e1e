/*
 * Turns SDL events into a snapshot of the input for one frame, held in state_. beginFrame clears
 * what lasts a single frame (presses, releases, wheel travel), handleEvent then applies the
 * events, and endFrame derives the pointer delta, the gamepad and backPressed from the result.
 * Held flags carry over between frames, and a press or release is noted only when the held flag
 * changes. Pads keep their raw axes and buttons in pads_, and one of them, activePad_, is what the
 * snapshot reports.
 */
#include "runtime/input/InputDevices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Lower case is what endFrame's "escape" and "ac back" rely on. SDL gives an empty name for a key
// it has none for, which pressKey ignores.
std::string keyName(SDL_Scancode scancode) {
  std::string name = SDL_GetScancodeName(scancode);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// Sint16 reaches -32768, which divided by 32767 falls just below -1, hence the clamp.
float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// A radial dead zone keeps diagonals smooth, and the travel beyond it is
// rescaled so the stick still reaches 1.
glm::vec2 applyDeadZone(glm::vec2 stick) {
  const float length = glm::length(stick);
  // Returning here also keeps a centred stick from being divided by its zero length below.
  if (length <= InputDevices::kStickDeadZone) return glm::vec2(0.0f);
  // With a dead zone of 0.2, for example, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5.
  // Diagonals can be longer than 1, so the result is capped.
  const float scaled =
      std::min(1.0f, (length - InputDevices::kStickDeadZone) / (1.0f - InputDevices::kStickDeadZone));
  return stick / length * scaled;
}

// The buttons a frame reports, by where SDL's controller layout puts them.
constexpr std::pair<ButtonState GamepadState::*, SDL_GameControllerButton> kPadButtons[] = {
    {&GamepadState::a, SDL_CONTROLLER_BUTTON_A},
    {&GamepadState::b, SDL_CONTROLLER_BUTTON_B},
    {&GamepadState::x, SDL_CONTROLLER_BUTTON_X},
    {&GamepadState::y, SDL_CONTROLLER_BUTTON_Y},
    {&GamepadState::start, SDL_CONTROLLER_BUTTON_START},
    {&GamepadState::back, SDL_CONTROLLER_BUTTON_BACK},
    {&GamepadState::leftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {&GamepadState::rightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {&GamepadState::dpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {&GamepadState::dpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {&GamepadState::dpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {&GamepadState::dpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};

}  // namespace

InputDevices::~InputDevices() {
  for (auto& [instance, pad] : pads_) {
    // An entry can lack a controller, because axis and button events create entries through
    // pads_[] too. SDL must still be running when this closes the others.
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  }
}

void InputDevices::beginFrame() {
  state_.keysPressed.clear();
  state_.keysReleased.clear();
  state_.pointer.pressed = false;
  state_.pointer.released = false;
  // Lifted fingers are dropped here and not on the finger-up event, so that the frame in between
  // can see their release.
  std::erase_if(state_.fingers, [](const auto& entry) { return !entry.second.contact.held; });
  for (auto& [id, finger] : state_.fingers) finger.contact.pressed = finger.contact.released = false;
  state_.wheelDelta = 0.0f;
  state_.backPressed = false;
  state_.quitRequested = false;
  for (auto& [instance, pad] : pads_) {
    for (ButtonState& button : pad.buttons) button.pressed = button.released = false;
  }
}

void InputDevices::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      // Auto-repeat is not a new press.
      if (!event.key.repeat) pressKey(keyName(event.key.keysym.scancode));
      break;
    case SDL_KEYUP:
      releaseKey(keyName(event.key.keysym.scancode));
      break;
    case SDL_MOUSEMOTION:
      // SDL can repeat touches as mouse events; skipping those keeps a finger from also moving or
      // pressing the pointer.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      state_.pointerPx = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        state_.pointerPx = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        if (!state_.pointer.held) state_.pointer.pressed = true;
        state_.pointer.held = true;
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        state_.pointerPx = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        // A button-up that follows releaseEverything finds nothing held and so reports no second
        // release.
        if (state_.pointer.held) state_.pointer.released = true;
        state_.pointer.held = false;
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      handleFinger(event.tfinger, event.type);
      break;
    case SDL_MOUSEWHEEL: {
      const float y = static_cast<float>(event.wheel.y);
      // A flipped wheel reports the opposite sign, which is undone here. Several events in a frame
      // add up.
      state_.wheelDelta += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y;
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index, while for the removal below and the other
      // controller events it is the instance id that keys pads_.
      openController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      closeController(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
        // The pad that sent input last becomes the active one.
        pads_[event.caxis.which].axes[event.caxis.axis] = axisValue(event.caxis.value);
        activePad_ = event.caxis.which;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      setPadButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      // Keys let go while another window has the focus never send their key-up:
      // without this an accelerator held during a window switch stays stuck.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseEverything();
      break;
    case SDL_QUIT:
      state_.quitRequested = true;
      break;
    default:
      break;
  }
}

void InputDevices::handleFinger(const SDL_TouchFingerEvent& event, Uint32 type) {
  // SDL gives touch positions as fractions of the window: x = 0.25 in a window 1280 wide is 320.
  const glm::vec2 px{event.x * windowSize_.x, event.y * windowSize_.y};
  const auto key = std::make_pair(event.touchId, event.fingerId);
  auto known = fingerIds_.find(key);
  if (type == SDL_FINGERDOWN && known == fingerIds_.end()) {
    // A finger lifted this frame keeps its id until the frame ends.
    int id = 0;
    while (state_.fingers.contains(id)) ++id;
    known = fingerIds_.emplace(key, id).first;
    FingerState& finger = state_.fingers[id];
    finger.contact.held = finger.contact.pressed = true;
  }
  // A finger that came down before the window could see it is not followed.
  if (known == fingerIds_.end()) return;
  FingerState& finger = state_.fingers[known->second];
  finger.px = px;
  if (type == SDL_FINGERUP) {
    finger.contact.held = false;
    finger.contact.released = true;
    // The mapping goes at once, so SDL may reuse the finger's id for a new touch, while the entry
    // in state_.fingers stays until beginFrame.
    fingerIds_.erase(known);
  }
}

void InputDevices::endFrame() {
  // The first frame has no earlier position to compare with, so its delta is zero.
  state_.pointerDeltaPx = pointerSeen_ ? state_.pointerPx - lastFramePointerPx_ : glm::vec2(0.0f);
  lastFramePointerPx_ = state_.pointerPx;
  pointerSeen_ = true;
  // Must come before backPressed, which reads this frame's gamepad buttons.
  updateGamepadState();
  state_.backPressed = state_.keyPressed("escape") || state_.keyPressed("ac back") || state_.gamepad.back.pressed ||
                       state_.gamepad.b.pressed;
}

void InputDevices::pressKey(const std::string& name) {
  if (name.empty()) return;
  // insert reports whether the name was new, so a key already held is not pressed again.
  if (state_.keysHeld.insert(name).second) state_.keysPressed.insert(name);
}

void InputDevices::releaseKey(const std::string& name) {
  if (state_.keysHeld.erase(name) > 0) state_.keysReleased.insert(name);
}

void InputDevices::releaseEverything() {
  // Has to run before keysHeld is cleared, or the releases would be lost.
  for (const auto& name : state_.keysHeld) state_.keysReleased.insert(name);
  state_.keysHeld.clear();
  if (state_.pointer.held) state_.pointer.released = true;
  state_.pointer.held = false;
  for (auto& [id, finger] : state_.fingers) {
    if (finger.contact.held) finger.contact.released = true;
    finger.contact.held = false;
  }
  // Without their mapping, later motion or lift events of these fingers are ignored until they
  // come down again.
  fingerIds_.clear();
  for (auto& [instance, pad] : pads_) {
    std::fill(std::begin(pad.axes), std::end(pad.axes), 0.0f);
    for (ButtonState& button : pad.buttons) {
      if (button.held) button.released = true;
      button.held = false;
    }
  }
}

void InputDevices::openController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // The entry may already exist without a controller if an axis or button event came first; it is
  // then completed here.
  Pad& pad = pads_[instance];
  if (pad.controller) {
    // Opening a pad twice only raises SDL's reference count, so this close gives back the extra
    // reference and the first handle stays valid.
    SDL_GameControllerClose(controller);  // already open (SDL reports pads present at start too)
    return;
  }
  pad.controller = controller;
  if (activePad_ < 0) activePad_ = instance;
}

void InputDevices::closeController(SDL_JoystickID instance) {
  const auto found = pads_.find(instance);
  if (found == pads_.end()) return;
  if (found->second.controller) SDL_GameControllerClose(found->second.controller);
  pads_.erase(found);
  // Runs after the erase, so the pad chosen instead cannot be the one just removed; -1 means there
  // is none.
  if (activePad_ == instance) activePad_ = pads_.empty() ? -1 : pads_.begin()->first;
}

void InputDevices::setPadButton(SDL_JoystickID instance, int button, bool down) {
  if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
  ButtonState& state = pads_[instance].buttons[button];
  // A press and release within one frame leave both flags set, so a quick tap is not missed.
  if (down && !state.held) state.pressed = true;
  if (!down && state.held) state.released = true;
  state.held = down;
  activePad_ = instance;
}

void InputDevices::updateGamepadState() {
  GamepadState next;
  const auto found = pads_.find(activePad_);
  if (found != pads_.end()) {
    const Pad& pad = found->second;
    // SDL's stick y grows downwards; negated, pushing up is positive.
    const glm::vec2 stick = applyDeadZone({pad.axes[SDL_CONTROLLER_AXIS_LEFTX], -pad.axes[SDL_CONTROLLER_AXIS_LEFTY]});
    next.connected = true;
    next.leftStickX = stick.x;
    next.leftStickY = stick.y;
    const glm::vec2 look = applyDeadZone({pad.axes[SDL_CONTROLLER_AXIS_RIGHTX], -pad.axes[SDL_CONTROLLER_AXIS_RIGHTY]});
    next.rightStickX = look.x;
    next.rightStickY = look.y;
    next.leftTrigger = std::max(0.0f, pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
    next.rightTrigger = std::max(0.0f, pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
    for (const auto& [member, button] : kPadButtons) next.*member = pad.buttons[button];
  }
  // A pad unplugged (or another taking over) with a button down sends no
  // release: report one, so nothing stays held for ever.
  for (const auto& entry : kPadButtons) {
    ButtonState GamepadState::*member = entry.first;
    // Compares with last frame's gamepad, which is why it is replaced only afterwards. If pad 1
    // holds `a` and pad 2 takes over without it, `a` is reported released; if pad 2 holds it too,
    // it simply stays held.
    if ((state_.gamepad.*member).held && !(next.*member).held) (next.*member).released = true;
  }
  state_.gamepad = next;
}

}  // namespace engine
