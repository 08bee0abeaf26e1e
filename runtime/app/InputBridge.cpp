#include "runtime/app/InputBridge.h"

#include <utility>

#include "platform/input/Input.h"

namespace engine {

void InputBridge::apply(const RawInput& raw, Input& input) {
  for (const auto& key : raw.keysPressed) input.pressKey(key);
  for (const auto& key : raw.keysReleased) input.releaseKey(key);
  const ButtonState& button = raw.pointer;
  // Both edges in one frame: held at its end means up came first, then down.
  if (button.pressed && button.released) input.setPointer(raw.pointerPx, !button.held);
  const bool pointerChanged = raw.pointerDeltaPx != glm::vec2(0.0f) || button.pressed || button.released;
  if (pointerChanged) input.setPointer(raw.pointerPx, button.held);
  for (const auto& [id, finger] : raw.fingers) {
    const ButtonState& contact = finger.contact;
    // Both edges in one frame: held at its end means up came first, then down.
    if (contact.released && (contact.held || !contact.pressed)) {
      input.touchMove(id, finger.px);
      input.touchUp(id);
    }
    if (contact.pressed) input.touchDown(id, finger.px);
    if (contact.pressed && !contact.held) input.touchUp(id);
    if (!contact.pressed && contact.held) input.touchMove(id, finger.px);
  }
  input.setAxis("Mouse ScrollWheel", raw.wheelDelta);
  const GamepadState& pad = raw.gamepad;
  input.setAxis("Horizontal", pad.connected ? pad.leftStickX : 0.0f);
  input.setAxis("Vertical", pad.connected ? pad.leftStickY + pad.rightTrigger - pad.leftTrigger : 0.0f);
  input.setAxis("Look X", pad.connected ? pad.rightStickX : 0.0f);
  input.setAxis("Look Y", pad.connected ? pad.rightStickY : 0.0f);
  input.setAxis("Stick X", pad.connected ? pad.leftStickX : 0.0f);
  input.setAxis("Stick Y", pad.connected ? pad.leftStickY : 0.0f);
  const std::pair<const char*, const ButtonState*> buttons[] = {
      {"a", &pad.a},         {"b", &pad.b},         {"x", &pad.x},
      {"y", &pad.y},         {"back", &pad.back},   {"start", &pad.start},
      {"left shoulder", &pad.leftShoulder},         {"right shoulder", &pad.rightShoulder},
      {"up", &pad.dpadUp},   {"down", &pad.dpadDown}, {"left", &pad.dpadLeft},
      {"right", &pad.dpadRight}};
  for (const auto& [name, state] : buttons) {
    // Both edges in one frame: held at its end means up came first, then down.
    if (state->pressed && state->released && state->held) input.releasePadButton(name);
    if (state->pressed) input.pressPadButton(name);
    if (state->released && !state->held) input.releasePadButton(name);
  }
  // The pad's Y stands in for the camera key.
  if (pad.y.pressed) input.pressKey("c");
  if (pad.y.released) input.releaseKey("c");
}

}  // namespace engine
