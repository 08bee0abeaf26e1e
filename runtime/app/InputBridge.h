#pragma once

#include "runtime/input/RawInput.h"

namespace engine {

class Input;

// Hands one frame of the devices' state to the engine's input: keys, the
// pointer (held only when it was not pressed on a UI button, so a tap on a
// button does not also drag the camera), the wheel, and the gamepad as the
// "Horizontal" / "Vertical" axes and the back key.
class InputBridge {
 public:
  static void apply(const RawInput& raw, bool pointerOnButton, Input& input);
};

}  // namespace engine
