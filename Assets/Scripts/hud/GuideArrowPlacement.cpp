#include "Assets/Scripts/hud/GuideArrowPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Closer to the centre than this (pixels) no direction can be read from it.
constexpr float kNoDirectionPx = 1.0f;

bool insideWindow(const engine::Vec3& p, const engine::Vec2& size) {
  return p.z > 0.0f && p.x >= 0.0f && p.x <= size.x && p.y >= 0.0f && p.y <= size.y;
}

// How far along `direction` from the centre the border lies that is `before`
// the centre on one side of an axis and `after` it on the other.
float reach(float direction, float before, float after) {
  if (direction > 0.0f) return std::max(after, 0.0f) / direction;
  if (direction < 0.0f) return std::max(before, 0.0f) / -direction;
  return std::numeric_limits<float>::infinity();
}
}  // namespace

GuideArrowPlacement GuideArrowPlacement::place(const engine::Vec3& goalOnScreen, const engine::Vec2& screenSizePx,
                                               const Insets& insets) {
  if (insideWindow(goalOnScreen, screenSizePx)) return {};
  const engine::Vec2 centre = screenSizePx * 0.5f;
  engine::Vec2 direction = engine::Vec2(goalOnScreen) - centre;
  if (glm::length(direction) < kNoDirectionPx) direction = {0.0f, 1.0f};
  direction = glm::normalize(direction);
  const float distance = std::min(reach(direction.x, centre.x - insets.left, centre.x - insets.right),
                                  reach(direction.y, centre.y - insets.top, centre.y - insets.bottom));

  GuideArrowPlacement placement;
  placement.visible = true;
  placement.centrePx = centre + direction * distance;
  // Screen y grows downwards, so "up" is -y and a clockwise turn goes to +x.
  const float degrees = glm::degrees(std::atan2(direction.x, -direction.y));
  placement.angleDegrees = degrees < 0.0f ? degrees + 360.0f : degrees;
  return placement;
}
