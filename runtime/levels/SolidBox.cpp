#include "runtime/levels/SolidBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

SolidBox SolidBox::fromMatrix(const Mat4& unitBoxToWorld) {
  SolidBox box;
  box.centre = Vec3(unitBoxToWorld[3]);
  for (int i = 0; i < 3; ++i) {
    const Vec3 column(unitBoxToWorld[i]);
    const float length = glm::length(column);
    box.halfSize[i] = 0.5f * length;
    if (length > 1e-9f) box.axes[static_cast<std::size_t>(i)] = column / length;
  }
  return box;
}

Vec3 SolidBox::corner(int i) const {
  Vec3 p = centre;
  for (int a = 0; a < 3; ++a) p += axes[static_cast<std::size_t>(a)] * (((i >> a) & 1) ? halfSize[a] : -halfSize[a]);
  return p;
}

float SolidBox::lowestY() const {
  float y = std::numeric_limits<float>::max();
  for (int i = 0; i < 8; ++i) y = std::min(y, corner(i).y);
  return y;
}

float SolidBox::highestY() const {
  float y = std::numeric_limits<float>::lowest();
  for (int i = 0; i < 8; ++i) y = std::max(y, corner(i).y);
  return y;
}

namespace {

float radiusAlong(const SolidBox& box, const Vec3& axis) {
  float r = 0.0f;
  for (int i = 0; i < 3; ++i) r += box.halfSize[i] * std::abs(glm::dot(box.axes[static_cast<std::size_t>(i)], axis));
  return r;
}

}  // namespace

float penetrationMetres(const SolidBox& a, const SolidBox& b) {
  // Separating axes: the faces of each box and the edge pairs. The overlap
  // along the axis where they overlap least is how far apart they must move.
  std::array<Vec3, 15> candidates;
  std::size_t n = 0;
  for (const Vec3& axis : a.axes) candidates[n++] = axis;
  for (const Vec3& axis : b.axes) candidates[n++] = axis;
  for (const Vec3& u : a.axes)
    for (const Vec3& v : b.axes) candidates[n++] = glm::cross(u, v);
  const Vec3 between = b.centre - a.centre;
  float least = std::numeric_limits<float>::max();
  for (const Vec3& candidate : candidates) {
    const float length = glm::length(candidate);
    // Parallel edges give no axis of their own; the face axes cover them.
    if (length < 1e-6f) continue;
    const Vec3 axis = candidate / length;
    const float overlap = radiusAlong(a, axis) + radiusAlong(b, axis) - std::abs(glm::dot(between, axis));
    if (overlap <= 0.0f) return 0.0f;
    least = std::min(least, overlap);
  }
  return least;
}

}  // namespace engine
