#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/physics/defs/PhysicsHandle.h"

namespace engine {

// A collider found near a query shape, with the closest pair of points
// between the two. Touching or overlapping colliders are 0 m away, their
// points where the contact is.
struct NearbyCollider {
  ColliderId collider;
  std::uint64_t userId = 0;
  bool isTrigger = false;
  glm::vec3 pointMetres{0.0f};       // on the collider
  glm::vec3 queryPointMetres{0.0f};  // on the query shape
  float distanceMetres = 0.0f;
};

}  // namespace engine
