#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

// Makes its object (and its colliders and those of its children) a physics
// body. Kinematic bodies follow their transform and are not moved by physics.
class Rigidbody : public Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  float massKg = 1.0f;
  bool useGravity = true;
  float linearDamping = 0.05f;
  float angularDamping = 0.05f;

  bool isKinematic() const { return kinematic_; }
  // A body made kinematic stops where it is; made dynamic again it moves on.
  void setKinematic(bool kinematic);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);

  Vec3 velocity() const;
  void setVelocity(const Vec3& metresPerSecond);
  Vec3 angularVelocity() const;

 protected:
  void onLiveChanged(bool live) override;

 private:
  friend class PhysicsSystem;
  friend struct RigidbodyFields;
  bool kinematic_ = false;
  bool freezeRotation_ = false;
};

}  // namespace engine
