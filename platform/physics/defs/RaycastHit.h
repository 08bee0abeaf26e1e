/*
 * Carries one ray hit as plain values, naming the collider by handle and by user id.
 */
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/physics/defs/PhysicsHandle.h"

namespace engine {

struct RaycastHit {
  ColliderId collider;
  std::uint64_t userId = 0;
  glm::vec3 pointMetres{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distanceMetres = 0.0f;
};

}  // namespace engine
