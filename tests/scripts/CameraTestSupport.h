#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/core/Behaviour.h"
#include "platform/math/EulerAngles.h"
#include "platform/math/Math.h"
#include "platform/core/World.h"

namespace camera_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Moves its object by `stepPerUpdate` in every update, as a driven car
// would, so a camera can be checked against where the target ended the frame.
class StepMover : public engine::Behaviour {
 public:
  engine::Vec3 stepPerUpdate{0.0f};
  void update() override { transform().translate(stepPerUpdate, engine::Space::World); }
};

inline ::testing::AssertionResult vecNear(const engine::Vec3& actual, const engine::Vec3& expected,
                                          float tolerance = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), engine::Vec3(tolerance))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                       << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z
                                       << ")";
}

// The same orientation (q and -q are one rotation).
inline ::testing::AssertionResult sameRotation(const engine::Quat& actual, const engine::Quat& expected,
                                               float tolerance = 1e-5f) {
  const float dot = std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected)));
  if (dot >= 1.0f - tolerance) return ::testing::AssertionSuccess();
  const engine::Vec3 a = engine::EulerAngles::fromRotation(actual);
  const engine::Vec3 e = engine::EulerAngles::fromRotation(expected);
  return ::testing::AssertionFailure() << "Euler (" << a.x << ", " << a.y << ", " << a.z << ") is not (" << e.x << ", "
                                       << e.y << ", " << e.z << ")";
}

// Difference of two angles in degrees, the short way round.
inline float angleGap(float a, float b) {
  const float d = std::fmod(a - b + 540.0f, 360.0f);
  return std::abs((d < 0.0f ? d + 360.0f : d) - 180.0f);
}

}  // namespace camera_test
