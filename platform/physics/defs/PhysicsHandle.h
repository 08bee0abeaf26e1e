#pragma once

#include <cstdint>

namespace engine {

// A reference to something the physics world owns. The generation tells a
// handle to a removed item from one to whatever later reuses its slot; a
// default-constructed handle refers to nothing.
template <class Tag>
struct PhysicsHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  bool isNull() const { return generation == 0; }
  friend bool operator==(PhysicsHandle, PhysicsHandle) = default;
};

using BodyId = PhysicsHandle<struct BodyTag>;
using ColliderId = PhysicsHandle<struct ColliderTag>;
using JointId = PhysicsHandle<struct JointTag>;
using VehicleId = PhysicsHandle<struct VehicleTag>;

}  // namespace engine
