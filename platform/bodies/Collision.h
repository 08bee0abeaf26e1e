#pragma once

#include "platform/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// A collision that began, as the behaviours of one side see it: `collider`
// is the other side's collider. Valid only during the callback.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other side's body, if it has one
  Vec3 contactPoint{0.0f};
  Vec3 relativeVelocity{0.0f};
  SceneObject& object() const;
};

}  // namespace engine
