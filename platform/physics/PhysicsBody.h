#pragma once

#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

#include "platform/physics/defs/BodyDef.h"
#include "platform/physics/defs/PhysicsHandle.h"

class btCompoundShape;
class btDynamicsWorld;
class btRigidBody;

namespace engine {

class PhysicsCollider;

// A body of the physics world and the colliders attached to it. A moving
// (dynamic or kinematic) body is a Bullet rigid body with a compound shape
// of its solid colliders; a static body is only a pose that its colliders'
// own collision objects follow.
class PhysicsBody {
 public:
  PhysicsBody(btDynamicsWorld& world, BodyId id, const BodyDef& def);
  // Its colliders are removed before it.
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  BodyId id() const { return id_; }
  BodyType type() const { return type_; }
  bool isMoving() const { return type_ != BodyType::Static; }
  // Null for a static body.
  btRigidBody* rigidBody() const { return rigidBody_.get(); }
  const std::vector<PhysicsCollider*>& colliders() const { return colliders_; }

  btTransform transform() const;
  // Teleports: the move itself gives the body no velocity.
  void setTransform(const btTransform& pose);
  // Kinematic only: the body reaches `target` during the next step, with the
  // velocity that takes (so it pushes what is in the way).
  void moveKinematic(const btTransform& target);
  // Between kinematic and dynamic. A body turning kinematic stops where it is.
  void setType(BodyType type);
  void setGravityEnabled(bool enabled);
  void setRotationFrozen(bool frozen);
  // A vehicle chassis must never sleep: the vehicle pushes it every step.
  void setNeverSleeps(bool neverSleeps);

  // Adds a collider to the body and to the world; remove takes it out of
  // both. Attach and detach only switch it in and out of the world.
  void add(PhysicsCollider& collider);
  void remove(PhysicsCollider& collider);
  void attach(PhysicsCollider& collider);
  void detach(PhysicsCollider& collider);

  // Before each step: remembers the motion the step starts from and puts
  // the triggers where the body is.
  void prepareStep();
  // The velocity at a world point when the last step began.
  btVector3 velocityBeforeStepAt(const btVector3& pointMetres) const;

 private:
  void placeOwnObjects();
  void updateMassProperties();
  void updateActivation();

  btDynamicsWorld& world_;
  BodyId id_;
  BodyType type_;
  float massKg_;
  float friction_;
  float restitution_;
  bool neverSleeps_ = false;
  btTransform staticPose_ = btTransform::getIdentity();
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> rigidBody_;
  std::vector<PhysicsCollider*> colliders_;
  btVector3 linearVelocityBeforeStep_{0, 0, 0};
  btVector3 angularVelocityBeforeStep_{0, 0, 0};
  btVector3 centreBeforeStep_{0, 0, 0};
};

}  // namespace engine
