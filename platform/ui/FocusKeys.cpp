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

bool pressPressed(const Input& input) {
  return input.getKeyDown("return") || input.getKeyDown("keypad enter") || input.getKeyDown("space") ||
         input.getPadButtonDown("a");
}

}  // namespace

std::optional<FocusDirection> FocusKeys::stickDirection(const Input& input) {
  const float x = input.getAxis("Stick X");
  const float y = input.getAxis("Stick Y");
  if (stick_) {
    const bool horizontal = *stick_ == FocusDirection::Left || *stick_ == FocusDirection::Right;
    const float along = horizontal ? x : y;
    const float sign = (*stick_ == FocusDirection::Right || *stick_ == FocusDirection::Up) ? 1.0f : -1.0f;
    if (along * sign >= kStickOff) return stick_;
    stick_.reset();
  }
  if (std::abs(x) >= kStickOn && std::abs(x) >= std::abs(y)) {
    stick_ = x > 0 ? FocusDirection::Right : FocusDirection::Left;
  } else if (std::abs(y) >= kStickOn) {
    stick_ = y > 0 ? FocusDirection::Up : FocusDirection::Down;
  }
  return stick_;
}

// A direction pressed this frame wins, then the one already held, then any held.
std::optional<FocusDirection> FocusKeys::heldDirection(const Input& input) const {
  const auto isHeld = [&](const DirectionKeys& d) { return input.getKey(d.name) || input.getPadButton(d.name); };
  for (const DirectionKeys& d : kDirections) {
    if (input.getKeyDown(d.name) || input.getPadButtonDown(d.name)) return d.direction;
  }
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
  commands.press = pressPressed(input);
  const std::optional<FocusDirection> stick = stickDirection(input);
  std::optional<FocusDirection> direction = heldDirection(input);
  if (!direction) direction = stick;
  bool fresh = false;
  for (const DirectionKeys& d : kDirections) fresh |= input.getKeyDown(d.name) || input.getPadButtonDown(d.name);
  if (!direction) {
    held_.reset();
    return commands;
  }
  if (direction != held_ || fresh) {
    held_ = direction;
    heldSeconds_ = 0.0f;
    nextRepeatSeconds_ = kRepeatDelaySeconds;
    commands.move = direction;
    return commands;
  }
  heldSeconds_ += realDeltaSeconds;
  if (heldSeconds_ + 1e-6f >= nextRepeatSeconds_) {
    nextRepeatSeconds_ += kRepeatIntervalSeconds;
    commands.move = direction;
  }
  return commands;
}

}  // namespace engine
