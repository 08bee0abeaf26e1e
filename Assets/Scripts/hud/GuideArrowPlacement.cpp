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

// How far along `direction` from the centre the inset window's border lies.
float reachToBorder(const engine::Vec2& direction, const engine::Vec2& halfExtent) {
  const float inf = std::numeric_limits<float>::infinity();
  const float alongX = std::abs(direction.x) > 0.0f ? halfExtent.x / std::abs(direction.x) : inf;
  const float alongY = std::abs(direction.y) > 0.0f ? halfExtent.y / std::abs(direction.y) : inf;
  return std::min(alongX, alongY);
}
}  // namespace

GuideArrowPlacement GuideArrowPlacement::place(const engine::Vec3& goalOnScreen, const engine::Vec2& screenSizePx,
                                               float insetPx) {
  if (insideWindow(goalOnScreen, screenSizePx)) return {};
  const engine::Vec2 centre = screenSizePx * 0.5f;
  engine::Vec2 direction = engine::Vec2(goalOnScreen) - centre;
  if (glm::length(direction) < kNoDirectionPx) direction = {0.0f, 1.0f};
  direction = glm::normalize(direction);
  const engine::Vec2 halfExtent = glm::max(centre - engine::Vec2(insetPx), engine::Vec2(0.0f));

  GuideArrowPlacement placement;
  placement.visible = true;
  placement.centrePx = centre + direction * reachToBorder(direction, halfExtent);
  // Screen y grows downwards, so "up" is -y and a clockwise turn goes to +x.
  const float degrees = glm::degrees(std::atan2(direction.x, -direction.y));
  placement.angleDegrees = degrees < 0.0f ? degrees + 360.0f : degrees;
  return placement;
}
