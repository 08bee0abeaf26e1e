#pragma once

#include <array>

#include "platform/math/Math.h"

namespace engine {

// An oriented box in world space: what a box collider fills once its
// object's transform and scale are applied.
struct SolidBox {
  Vec3 centre{0.0f};
  std::array<Vec3, 3> axes{Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};  // unit length
  Vec3 halfSize{0.0f};                                                      // metres along each axis

  // The box that `unitBoxToWorld` maps the unit cube (-0.5..0.5) onto.
  static SolidBox fromMatrix(const Mat4& unitBoxToWorld);

  // Corner `i` (0..7) in world space.
  Vec3 corner(int i) const;
  float lowestY() const;
  float highestY() const;
};

// How deep two boxes reach into each other: the shortest distance one would
// have to move to clear the other, in metres; 0 when they do not overlap.
float penetrationMetres(const SolidBox& a, const SolidBox& b);

}  // namespace engine
