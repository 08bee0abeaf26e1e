#pragma once

#include <optional>
#include <vector>

#include "platform/ui/ScreenRect.h"

namespace engine {

// Something the focus can rest on: a button the player can reach now.
struct FocusTarget {
  int id = 0;  // the caller's id, the same from one frame to the next
  ScreenRect rect;
  // Where the screen wants the focus to start: the lowest preference of 0 or
  // more wins; with none, the first target in drawing order.
  int preference = -1;
};

enum class FocusDirection { Up, Down, Left, Right };

// Keyboard and gamepad focus over the buttons on screen. Each frame the
// caller hands in the targets the player can reach (those of a dialog that
// covers the screen, while it is up); the focus stays where it is while its
// target is there, moves to the screen's first target when it goes, and goes
// back to where it was when the target it left comes back (a closed dialog
// returns the focus to the button that opened it).
// Moves go to the nearest target in that direction and stop at the edge.
class FocusNavigator {
 public:
  // With the targets in drawing order.
  void refresh(const std::vector<FocusTarget>& targets);
  void move(FocusDirection direction);
  std::optional<int> focused() const { return focused_; }
  const std::vector<FocusTarget>& targets() const { return targets_; }

  // The focus is drawn only while the player uses keys or a gamepad.
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }

  // Focuses left behind that the focus returns to; older ones are forgotten.
  static constexpr std::size_t kRememberedFocuses = 8;

 private:
  const FocusTarget* find(int id) const;
  std::optional<int> firstTarget() const;
  void remember(int id);

  std::vector<FocusTarget> targets_;
  std::optional<int> focused_;
  std::vector<int> leftBehind_;
  bool visible_ = false;
};

}  // namespace engine
