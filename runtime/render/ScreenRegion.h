#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <span>

namespace engine {

// A rectangle of pixels on the drawable that grows to hold what is added to
// it, kept within a viewport. Pixels from the bottom-left, as GL counts them.
class ScreenRegion {
 public:
  explicit ScreenRegion(glm::ivec4 viewportPx) : viewport_(viewportPx) {}

  // Adds the pixels that the shape spanned by `points` (their convex hull)
  // can cover, seen through `viewProjection` (the viewport's). False, adding
  // nothing, when part of it lies behind the camera's near plane: its outline
  // on the screen cannot be told.
  bool addHull(const glm::mat4& viewProjection, std::span<const glm::vec3> points);
  // Grows to the whole viewport.
  void addWholeViewport();

  bool empty() const { return !low_; }
  // x, y, width, height; empty: nothing.
  glm::ivec4 rect() const;
  // The share of the viewport's pixels it holds, 0 to 1.
  float share() const;

 private:
  void add(glm::ivec2 low, glm::ivec2 high);

  glm::ivec4 viewport_;
  std::optional<glm::ivec2> low_;
  glm::ivec2 high_{0, 0};
};

}  // namespace engine
