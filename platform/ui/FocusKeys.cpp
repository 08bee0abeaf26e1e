/*
 * Turns key, d-pad and stick state into at most one focus move, and a press, per frame. read()
 * asks for the direction of the keys and of the stick, picks one, then either starts a new hold or
 * advances the repeat timer of the current one.
 */
#include "platform/ui/FocusKeys.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/input/Input.h"

namespace engine {

namespace {

struct DirectionKeys {
  FocusDirection direction;
  const char* name;  // the arrow key and the d-pad button go by the same name
};

constexpr std::array<DirectionKeys, 4> kDirections{{{FocusDirection::Up, "up"},
                                                    {FocusDirection::Down, "down"},
                                                    {FocusDirection::Left, "left"},
                                                    {FocusDirection::Right, "right"}}};

}  // namespace

// The stick's direction, and whether it took it this frame.
std::optional<FocusDirection> FocusKeys::stickDirection(const Input& input, bool& turned) {
  turned = false;
  const float x = input.getAxis("Stick X");
  const float y = input.getAxis("Stick Y");
  if (stick_) {
    const bool horizontal = *stick_ == FocusDirection::Left || *stick_ == FocusDirection::Right;
    const float sign = (*stick_ == FocusDirection::Right || *stick_ == FocusDirection::Up) ? 1.0f : -1.0f;
    // Measures the push along the direction already taken: for Left, x = -0.4 gives 0.4 and keeps
    // it, while x = -0.3 gives 0.3 and releases it. After a release, the code below may take a new
    // direction in the same frame.
    if ((horizontal ? x : y) * sign >= kStickOff) return stick_;
    stick_.reset();
  }
  if (std::abs(x) >= kStickOn && std::abs(x) >= std::abs(y)) {
    stick_ = x > 0 ? FocusDirection::Right : FocusDirection::Left;
  } else if (std::abs(y) >= kStickOn) {
    stick_ = y > 0 ? FocusDirection::Up : FocusDirection::Down;
  }
  turned = stick_.has_value();
  return stick_;
}

// A direction pressed this frame, else the one already held, else any held.
std::optional<FocusDirection> FocusKeys::keyDirection(const Input& input, bool& fresh) const {
  fresh = false;
  const auto isHeld = [&](const DirectionKeys& d) { return input.getKey(d.name) || input.getPadButton(d.name); };
  for (const DirectionKeys& d : kDirections) {
    if (input.getKeyDown(d.name) || input.getPadButtonDown(d.name)) {
      fresh = true;
      return d.direction;
    }
  }
  // Without this pass, holding Up and then pressing Right would fall back to Up on the next frame,
  // as Up comes first in the table.
  for (const DirectionKeys& d : kDirections) {
    if (d.direction == held_ && isHeld(d)) return held_;
  }
  for (const DirectionKeys& d : kDirections) {
    if (isHeld(d)) return d.direction;
  }
  return std::nullopt;
}

FocusCommands FocusKeys::read(const Input& input, float realDeltaSeconds) {
  FocusCommands commands;
  commands.press = input.getKeyDown("return") || input.getKeyDown("keypad enter") || input.getKeyDown("space") ||
                   input.getPadButtonDown("a");
  bool pressed = false;
  bool turned = false;
  const std::optional<FocusDirection> key = keyDirection(input, pressed);
  // Called even when a key will win, so that stick_ stays current.
  const std::optional<FocusDirection> stick = stickDirection(input, turned);
  // A fresh key press beats a fresh stick turn, and both beat directions merely held, where keys
  // come first.
  const std::optional<FocusDirection> direction = pressed ? key : turned ? stick : key ? key : stick;
  if (direction != held_ || pressed || turned) {
    held_ = direction;
    heldSeconds_ = 0.0f;
    nextRepeatSeconds_ = kRepeatDelaySeconds;
    // A key let go while another is still down hands over without a step.
    if (pressed || turned) commands.move = direction;
    return commands;
  }
  if (!direction) return commands;
  heldSeconds_ += realDeltaSeconds;
  // A held direction steps at about 0, 0.45, 0.60 and 0.75 s. The small allowance keeps rounding
  // in the summed times from delaying a repeat by a frame. A long frame still gives one step.
  if (heldSeconds_ + 1e-6f >= nextRepeatSeconds_) {
    nextRepeatSeconds_ += kRepeatIntervalSeconds;
    commands.move = direction;
  }
  return commands;
}

}  // namespace engine
