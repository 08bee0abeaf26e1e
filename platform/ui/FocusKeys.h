#pragma once

#include <optional>

#include "platform/ui/FocusNavigator.h"

namespace engine {

class Input;

// What the keys and the gamepad ask of the focus in one frame.
struct FocusCommands {
  std::optional<FocusDirection> move;
  bool press = false;
  bool any() const { return move.has_value() || press; }
};

// Reads the focus keys from the engine's input: the arrow keys, the d-pad
// and the left stick move; Enter, Space and the gamepad's A press. A
// direction held down repeats, after a pause, as a held key does in a text
// field, so a long row is crossed without tapping.
class FocusKeys {
 public:
  // Once a frame; `realDeltaSeconds` is the time since the last call.
  FocusCommands read(const Input& input, float realDeltaSeconds);

  static constexpr float kRepeatDelaySeconds = 0.45f;
  static constexpr float kRepeatIntervalSeconds = 0.15f;
  // The stick points once pushed past `kStickOn`, and keeps pointing until
  // it falls back under `kStickOff`, so a thumb resting near the threshold
  // does not step twice.
  static constexpr float kStickOn = 0.6f;
  static constexpr float kStickOff = 0.35f;

 private:
  std::optional<FocusDirection> keyDirection(const Input& input, bool& fresh) const;
  std::optional<FocusDirection> stickDirection(const Input& input, bool& turned);

  std::optional<FocusDirection> held_;
  std::optional<FocusDirection> stick_;
  float heldSeconds_ = 0.0f;
  float nextRepeatSeconds_ = 0.0f;
};

}  // namespace engine
