#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <variant>

#include "platform/physics/defs/PhysicsHandle.h"

namespace engine {

// A trigger collider started overlapping another collider (solid or trigger).
struct TriggerEnter {
  std::uint64_t triggerUserId = 0;
  std::uint64_t otherUserId = 0;
  friend bool operator==(const TriggerEnter&, const TriggerEnter&) = default;
};

// The pair of TriggerEnter stopped overlapping, or one of them was removed
// or disabled.
struct TriggerExit {
  std::uint64_t triggerUserId = 0;
  std::uint64_t otherUserId = 0;
  friend bool operator==(const TriggerExit&, const TriggerExit&) = default;
};

// Two solid colliders started touching; reported once until they separate.
struct CollisionBegin {
  std::uint64_t userIdA = 0;
  std::uint64_t userIdB = 0;
  glm::vec3 pointMetres{0.0f};
  // Velocity of A relative to B at the contact point, before the step's
  // contact response slowed them down.
  glm::vec3 relativeVelocityMetresPerSecond{0.0f};
  friend bool operator==(const CollisionBegin&, const CollisionBegin&) = default;
};

struct JointBreak {
  JointId joint;
  std::uint64_t userId = 0;
  float forceNewtons = 0.0f;
  friend bool operator==(const JointBreak&, const JointBreak&) = default;
};

// Events are plain values, copied out of Bullet's data after each step.
using PhysicsEvent = std::variant<TriggerEnter, TriggerExit, CollisionBegin, JointBreak>;

}  // namespace engine
