/*
 * Tests spheres against six inward-facing planes read straight from the rows of a view-projection
 * matrix.
 */
#include "runtime/render/Frustum.h"

#include <algorithm>

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
  const glm::mat4 rows = glm::transpose(m);
  // Each plane is a clip-space bound: w + x >= 0, w - x >= 0, and so on.
  planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
             rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
  for (glm::vec4& plane : planes_) {
    // Scaling by the normal's length makes plane results true distances, which comparing with a
    // radius requires.
    const float length = glm::length(glm::vec3(plane));
    if (length > 0.0f) plane /= length;
  }
}

bool Frustum::intersectsSphere(glm::vec3 centre, float radius) const {
  for (const glm::vec4& plane : planes_) {
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  }
  return true;
}

bool Frustum::intersectsSweptSphere(glm::vec3 centre, float radius, glm::vec3 sweep) const {
  for (const glm::vec4& plane : planes_) {
    const glm::vec3 normal(plane);
    const float start = glm::dot(normal, centre) + plane.w;
    // Distance changes linearly along the sweep, so its two ends suffice: start -5 and end 1
    // passes even with radius 0.
    const float end = start + glm::dot(normal, sweep);
    if (std::max(start, end) < -radius) return false;
  }
  return true;
}

}  // namespace engine
