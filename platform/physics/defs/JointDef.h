#pragma once

#include <cstdint>
#include <limits>

#include "platform/physics/defs/PhysicsHandle.h"

namespace engine {

// A fixed joint: it locks the pose of bodyA relative to bodyB (or to the
// world when bodyB is null or static) as they are when the joint is added.
// A static bodyB counts as the world: moving it later leaves the joint where
// it was.
struct JointDef {
  BodyId bodyA;
  BodyId bodyB;
  // The joint breaks after a step in which it had to pull or push harder
  // than this.
  float breakForceNewtons = std::numeric_limits<float>::infinity();
  // The caller's name for this joint, returned in its break event.
  std::uint64_t userId = 0;
};

}  // namespace engine
