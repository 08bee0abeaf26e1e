#pragma once

#include "platform/math/Math.h"

namespace engine {

class Collider;

// A collider near a box collider, with the closest points between them
// (PhysicsSystem::collidersNear).
struct ColliderNearby {
  Collider* collider = nullptr;
  Vec3 point{0.0f};     // on the collider, world space
  Vec3 boxPoint{0.0f};  // on the box, world space
  float distanceMetres = 0.0f;
};

}  // namespace engine
