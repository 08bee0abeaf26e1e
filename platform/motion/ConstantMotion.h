#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/core/Transform.h"

namespace engine {

// Each frame while enabled: translate by velocityMetresPerSecond x dt and
// rotate by angularVelocityDegreesPerSecond x dt, both in `space`. dt is the
// scaled frame time, so at time scale 0 the object stands still.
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
