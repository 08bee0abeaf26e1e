#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

Vec2 centreOf(const ScreenRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// How far apart two intervals are; 0 when they overlap.
float gapBetween(float aStart, float aLength, float bStart, float bLength) {
  return std::max({0.0f, bStart - (aStart + aLength), aStart - (bStart + bLength)});
}

// How far `to` lies from `from` in the direction: from the edge of `from`
// that faces that way to the centre of `to`, and across it: the gap between
// the two rectangles, then between their centres.
struct Offset {
  float along;
  float acrossGap;
  float acrossCentres;
};

Offset offsetOf(const ScreenRect& from, const ScreenRect& to, FocusDirection direction) {
  const Vec2 a = centreOf(from);
  const Vec2 b = centreOf(to);
  const float rowGap = gapBetween(from.y, from.height, to.y, to.height);
  const float columnGap = gapBetween(from.x, from.width, to.x, to.width);
  switch (direction) {
    case FocusDirection::Left: return {from.x - b.x, rowGap, std::abs(a.y - b.y)};
    case FocusDirection::Right: return {b.x - (from.x + from.width), rowGap, std::abs(a.y - b.y)};
    case FocusDirection::Up: return {from.y - b.y, columnGap, std::abs(a.x - b.x)};
    case FocusDirection::Down: return {b.y - (from.y + from.height), columnGap, std::abs(a.x - b.x)};
  }
  return {0.0f, 0.0f, 0.0f};
}

}  // namespace

const FocusTarget* FocusNavigator::find(int id) const {
  const auto it = std::find_if(targets_.begin(), targets_.end(), [id](const FocusTarget& t) { return t.id == id; });
  return it == targets_.end() ? nullptr : &*it;
}

std::optional<int> FocusNavigator::firstTarget() const {
  if (targets_.empty()) return std::nullopt;
  const FocusTarget* best = &targets_.front();
  for (const FocusTarget& t : targets_) {
    if (t.preference >= 0 && (best->preference < 0 || t.preference < best->preference)) best = &t;
  }
  return best->id;
}

void FocusNavigator::remember(int id) {
  if (!leftBehind_.empty() && leftBehind_.back() == id) return;
  leftBehind_.push_back(id);
  if (leftBehind_.size() > kRememberedFocuses) leftBehind_.erase(leftBehind_.begin());
}

void FocusNavigator::refresh(const std::vector<FocusTarget>& targets) {
  targets_ = targets;
  if (focused_ && find(*focused_)) return;
  for (std::size_t i = leftBehind_.size(); i-- > 0;) {
    if (find(leftBehind_[i])) {
      focused_ = leftBehind_[i];
      leftBehind_.resize(i);
      return;
    }
  }
  if (focused_) remember(*focused_);
  focused_ = firstTarget();
}

void FocusNavigator::move(FocusDirection direction) {
  const FocusTarget* from = focused_ ? find(*focused_) : nullptr;
  if (!from) {
    focused_ = firstTarget();
    return;
  }
  const FocusTarget* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const FocusTarget& t : targets_) {
    if (t.id == from->id) continue;
    const Offset o = offsetOf(from->rect, t.rect, direction);
    // Only what lies past the edge counts, so the button beside this one
    // is not "above" it for being a pixel higher.
    if (o.along <= 0.0f) continue;
    // Nearest in the direction, with targets in line (a grid's row or
    // column) well ahead of those off to the side.
    const float score = o.along + 2.0f * o.acrossGap + 0.5f * o.acrossCentres;
    if (score < bestScore) {
      bestScore = score;
      best = &t;
    }
  }
  if (best) focused_ = best->id;
}

}  // namespace engine
