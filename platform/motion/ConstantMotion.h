#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/core/Transform.h"

namespace engine {

// Moves its object by a fixed velocity and turns it by a fixed angular
// velocity every frame while enabled (frame time, so a pause holds it).
class ConstantMotion : public Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  Vec3 velocityMetresPerSecond{0.0f};
  Vec3 angularVelocityDegreesPerSecond{0.0f};
  Space space = Space::Self;

  void update() override;
};

}  // namespace engine
