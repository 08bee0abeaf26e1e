#include "runtime/render/ScreenRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Rasterising, filtering and the edge smoothing of shadows reach a pixel or
// two past a shape's outline: the region keeps that much spare.
constexpr int kSparePixels = 2;

}  // namespace

bool ScreenRegion::addHull(const glm::mat4& viewProjection, std::span<const glm::vec3> points) {
  if (points.empty()) return true;
  // Seen in perspective, the outline of the points' hull is the hull of their images.
  glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const glm::vec3& point : points) {
    const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
    // In front of the near plane (z > -w) and of the eye.
    if (!(clip.w > 1e-4f) || !(clip.z > -clip.w)) return false;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    low = glm::min(low, ndc);
    high = glm::max(high, ndc);
  }
  const glm::vec2 origin(viewport_.x, viewport_.y), size(viewport_.z, viewport_.w);
  const glm::vec2 lowPx = origin + (glm::clamp(low, -1.0f, 1.0f) * 0.5f + 0.5f) * size;
  const glm::vec2 highPx = origin + (glm::clamp(high, -1.0f, 1.0f) * 0.5f + 0.5f) * size;
  add(glm::ivec2(glm::floor(lowPx)) - kSparePixels, glm::ivec2(glm::ceil(highPx)) + kSparePixels);
  return true;
}

void ScreenRegion::addWholeViewport() { add({viewport_.x, viewport_.y}, {viewport_.x + viewport_.z, viewport_.y + viewport_.w}); }

void ScreenRegion::add(glm::ivec2 low, glm::ivec2 high) {
  const glm::ivec2 viewLow(viewport_.x, viewport_.y), viewHigh(viewport_.x + viewport_.z, viewport_.y + viewport_.w);
  low = glm::clamp(low, viewLow, viewHigh);
  high = glm::clamp(high, viewLow, viewHigh);
  if (high.x <= low.x || high.y <= low.y) return;
  high_ = low_ ? glm::max(high_, high) : high;
  low_ = low_ ? glm::min(*low_, low) : low;
}

glm::ivec4 ScreenRegion::rect() const {
  if (!low_) return {0, 0, 0, 0};
  return {low_->x, low_->y, high_.x - low_->x, high_.y - low_->y};
}

float ScreenRegion::share() const {
  const glm::ivec4 r = rect();
  const float whole = static_cast<float>(viewport_.z) * static_cast<float>(viewport_.w);
  return whole > 0.0f ? static_cast<float>(r.z) * static_cast<float>(r.w) / whole : 0.0f;
}

}  // namespace engine
