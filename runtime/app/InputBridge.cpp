#include "runtime/app/InputBridge.h"

#include "platform/input/Input.h"

namespace engine {

void InputBridge::apply(const RawInput& raw, bool pointerOnButton, Input& input) {
  for (const auto& key : raw.keysPressed) input.pressKey(key);
  for (const auto& key : raw.keysReleased) input.releaseKey(key);
  // Only what the devices changed: an input script's pointer stays put otherwise.
  const bool pointerChanged = raw.pointerDeltaPx != glm::vec2(0.0f) || raw.pointer.pressed || raw.pointer.released;
  if (pointerChanged) input.setPointer(raw.pointerPx, raw.pointer.held && !pointerOnButton);
  input.setAxis("Mouse ScrollWheel", raw.wheelDelta);
  const GamepadState& pad = raw.gamepad;
  input.setAxis("Horizontal", pad.connected ? pad.leftStickX : 0.0f);
  input.setAxis("Vertical", pad.connected ? pad.leftStickY + pad.rightTrigger - pad.leftTrigger : 0.0f);
  if (pad.back.pressed) input.pressKey("escape");
  if (pad.back.released) input.releaseKey("escape");
}

}  // namespace engine
