#pragma once

#include "runtime/input/RawInput.h"

namespace engine {

class Input;

// Hands one frame of the devices' state to the engine's input: keys, the
// pointer (with both edges of a tap that began and ended within the frame),
// each finger (a tap within the frame too),
// the wheel, and the gamepad: its stick as "Stick X" / "Stick Y" and, with
// the triggers, as the "Horizontal" / "Vertical" axes, and its buttons by name. The pointer is left alone when the devices did not move it, so
// an input script's pointer stays where the script put it.
class InputBridge {
 public:
  static void apply(const RawInput& raw, Input& input);
};

}  // namespace engine
