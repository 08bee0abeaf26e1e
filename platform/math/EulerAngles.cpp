#include "platform/math/EulerAngles.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kGimbalLimit = 0.99999f;
}

Quat EulerAngles::toRotation(const Vec3& degrees) {
  const Quat pitch = glm::angleAxis(glm::radians(degrees.x), kWorldRight);
  const Quat yaw = glm::angleAxis(glm::radians(degrees.y), kWorldUp);
  const Quat roll = glm::angleAxis(glm::radians(degrees.z), kWorldForward);
  return yaw * pitch * roll;
}

Vec3 EulerAngles::fromRotation(const Quat& rotation) {
  // m[column][row]; the rotation matrix is Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinPitch = -m[2][1];
  float x, y, z;
  if (std::abs(sinPitch) < kGimbalLimit) {
    x = std::asin(sinPitch);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll share one axis, keep it in yaw.
    x = sinPitch > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat EulerAngles::angleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

float EulerAngles::wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // fmod of a tiny negative number can round up to exactly 360.
  if (a >= 360.0f) a = 0.0f;
  return a;
}

}  // namespace engine
