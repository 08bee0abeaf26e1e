#pragma once

#include "platform/math/Math.h"

namespace engine {

// Euler angles in degrees: x pitch, y yaw, z roll, applied z first, then x,
// then y. Angles read back are each in [0, 360).
class EulerAngles {
 public:
  static Quat toRotation(const Vec3& degrees);
  static Vec3 fromRotation(const Quat& rotation);
  // Rotation of `degrees` about `axis` (any length > 0).
  static Quat angleAxis(float degrees, const Vec3& axis);
  // Brings an angle into [0, 360).
  static float wrap360(float degrees);
};

}  // namespace engine
