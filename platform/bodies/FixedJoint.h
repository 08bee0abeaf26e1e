#pragma once

#include <limits>

#include "platform/core/Component.h"

namespace engine {

class Rigidbody;

// Holds the rigid body of its object to `connectedBody` (or to the world
// when empty) until a force above `breakForce` newtons pulls on it; then it
// breaks and the behaviours of its object hear onJointBreak(force).
class FixedJoint : public Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  Rigidbody* connectedBody = nullptr;
  float breakForce = std::numeric_limits<float>::infinity();

  bool isBroken() const { return broken_; }

 protected:
  void onLiveChanged(bool live) override;

 private:
  friend class PhysicsSystem;
  bool broken_ = false;
};

}  // namespace engine
