/*
 * Keeps a body and its colliders in line with the Bullet world. A collider without a collision
 * object of its own becomes a child of the body's compound shape; one that has its own is added to
 * the world separately and placed from the body's pose. A static body has no rigid body or
 * compound, so the setters for type, gravity, rotation and sleep, and moveKinematic, are for
 * moving bodies. prepareStep has to run before each step, since velocityBeforeStepAt answers from
 * what it saved.
 */
#include "platform/physics/PhysicsBody.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/CollisionGroup.h"
#include "platform/physics/PhysicsCollider.h"

namespace engine {
namespace {

// Stands in for the inertia of a body without solid colliders: a solid
// sphere of 0.5 m radius.
btVector3 inertiaWithoutShape(float massKg) {
  // Two fifths of mass times radius squared: 10 kg gives 0.4 x 10 x 0.25 = 1. With zero inertia
  // Bullet would not let the body turn.
  const float radiusMetres = 0.5f;
  const float inertia = 0.4f * massKg * radiusMetres * radiusMetres;
  return {inertia, inertia, inertia};
}

}  // namespace

PhysicsBody::PhysicsBody(btDynamicsWorld& world, BodyId id, const BodyDef& def)
    : world_(world),
      id_(id),
      type_(def.type),
      massKg_(def.massKg),
      friction_(def.friction),
      restitution_(def.restitution) {
  if (!isMoving()) {
    staticPose_ = toBullet(def.positionMetres, def.rotation);
    return;
  }

  compound_ = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(massKg_, nullptr, compound_.get(), inertiaWithoutShape(massKg_));
  info.m_startWorldTransform = toBullet(def.positionMetres, def.rotation);
  info.m_friction = friction_;
  info.m_restitution = restitution_;
  info.m_linearDamping = def.linearDamping;
  info.m_angularDamping = def.angularDamping;
  rigidBody_ = std::make_unique<btRigidBody>(info);
  rigidBody_->setUserPointer(this);
  world_.addRigidBody(rigidBody_.get(), CollisionGroup::group(false, true), CollisionGroup::mask(false, true));
  // Bullet gives a dynamic body the world's gravity when it is added, so the body's own setting
  // has to come after that.
  setGravityEnabled(def.gravityEnabled);
  setRotationFrozen(def.rotationFrozen);
  updateMassProperties();
  updateActivation();
}

// The world must let go of the body before it is freed. Members are destroyed in reverse order, so
// the rigid body goes before the compound shape it points to.
PhysicsBody::~PhysicsBody() {
  if (rigidBody_) world_.removeRigidBody(rigidBody_.get());
}

btTransform PhysicsBody::transform() const { return rigidBody_ ? rigidBody_->getWorldTransform() : staticPose_; }

void PhysicsBody::setTransform(const btTransform& pose) {
  if (rigidBody_) {
    rigidBody_->setWorldTransform(pose);
    // With both transforms equal, a kinematic body shows no movement from which Bullet could
    // derive a velocity.
    rigidBody_->setInterpolationWorldTransform(pose);
    rigidBody_->activate();
    world_.updateSingleAabb(rigidBody_.get());
  } else {
    staticPose_ = pose;
  }
  placeOwnObjects();
}

void PhysicsBody::moveKinematic(const btTransform& target) {
  // Bullet derives a kinematic body's velocity from the step between its
  // interpolation transform (where it was) and its world transform.
  rigidBody_->setWorldTransform(target);
}

void PhysicsBody::setType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  // Clearing the velocities and aligning the interpolation transform leaves no motion from the
  // dynamic phase. In the other direction nothing is cleared, so a body turning dynamic goes on
  // with the velocity it has.
  if (type_ == BodyType::Kinematic) {
    rigidBody_->setLinearVelocity(btVector3(0, 0, 0));
    rigidBody_->setAngularVelocity(btVector3(0, 0, 0));
    rigidBody_->setInterpolationWorldTransform(rigidBody_->getWorldTransform());
  }
  updateMassProperties();
  updateActivation();
}

void PhysicsBody::setGravityEnabled(bool enabled) {
  rigidBody_->setGravity(enabled ? world_.getGravity() : btVector3(0, 0, 0));
  rigidBody_->activate();
}

void PhysicsBody::setRotationFrozen(bool frozen) {
  rigidBody_->setAngularFactor(frozen ? 0.0f : 1.0f);
  // The factor only scales later changes to the spin; a spin already there would go on.
  if (frozen) rigidBody_->setAngularVelocity(btVector3(0, 0, 0));
  rigidBody_->activate();
}

void PhysicsBody::setNeverSleeps(bool neverSleeps) {
  neverSleeps_ = neverSleeps;
  updateActivation();
}

void PhysicsBody::add(PhysicsCollider& collider) {
  colliders_.push_back(&collider);
  attach(collider);
}

void PhysicsBody::remove(PhysicsCollider& collider) {
  detach(collider);
  std::erase(colliders_, &collider);
}

void PhysicsBody::attach(PhysicsCollider& collider) {
  // Makes a repeated call harmless; otherwise the same shape would be added to the compound twice.
  if (collider.isAttached()) return;
  collider.setAttached(true);
  btCollisionObject* object = collider.object();
  if (!object) {
    compound_->addChildShape(collider.localPose(), &collider.shape());
    updateMassProperties();
    rigidBody_->activate();
    world_.updateSingleAabb(rigidBody_.get());
    return;
  }
  // While detached, the object was skipped by placeOwnObjects, so its pose may be out of date and
  // is set again here.
  object->setWorldTransform(transform() * collider.localPose());
  object->setFriction(friction_);
  object->setRestitution(restitution_);
  world_.addCollisionObject(object, CollisionGroup::group(collider.isTrigger(), isMoving()),
                            CollisionGroup::mask(collider.isTrigger(), isMoving()));
  // Static objects sleep so that sleeping bodies resting on them cost
  // nothing; the triggers of a moving body follow it every step.
  object->forceActivationState(isMoving() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsBody::detach(PhysicsCollider& collider) {
  if (!collider.isAttached()) return;
  collider.setAttached(false);
  if (btCollisionObject* object = collider.object()) {
    world_.removeCollisionObject(object);
    return;
  }
  // Bullet finds the child by its shape pointer, so each collider of a body needs a shape object
  // of its own.
  compound_->removeChildShape(&collider.shape());
  updateMassProperties();
  // Awake, the body's contact pairs are recomputed in the next step, which
  // drops the contacts of the removed child.
  rigidBody_->activate();
  world_.updateSingleAabb(rigidBody_.get());
}

void PhysicsBody::prepareStep() {
  if (!rigidBody_) return;
  linearVelocityBeforeStep_ = rigidBody_->getLinearVelocity();
  angularVelocityBeforeStep_ = rigidBody_->getAngularVelocity();
  centreBeforeStep_ = rigidBody_->getWorldTransform().getOrigin();
  placeOwnObjects();
}

btVector3 PhysicsBody::velocityBeforeStepAt(const btVector3& pointMetres) const {
  if (!rigidBody_) return {0, 0, 0};
  // A point off the centre also moves with the spin: turning at 2 rad/s about y, a point 3 m along
  // z gains 6 m/s along x.
  return linearVelocityBeforeStep_ + angularVelocityBeforeStep_.cross(pointMetres - centreBeforeStep_);
}

void PhysicsBody::placeOwnObjects() {
  const btTransform pose = transform();
  for (PhysicsCollider* collider : colliders_) {
    btCollisionObject* object = collider->object();
    if (!object || !collider->isAttached()) continue;
    object->setWorldTransform(pose * collider->localPose());
    // Moving triggers are awake, and the world refreshes their bounds each
    // step; a moved static object has to be refreshed here.
    if (!isMoving()) world_.updateSingleAabb(object);
  }
}

void PhysicsBody::updateMassProperties() {
  if (type_ == BodyType::Kinematic) {
    rigidBody_->setMassProps(0.0f, btVector3(0, 0, 0));
    // setMassProps marks every massless body static; this one is kinematic.
    rigidBody_->setCollisionFlags((rigidBody_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    btVector3 inertia = inertiaWithoutShape(massKg_);
    // An empty compound has no extent to compute from, so the sphere's inertia stays until the
    // first solid collider is attached.
    if (compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(massKg_, inertia);
    // Going back to dynamic has to undo the kinematic flag; setMassProps itself clears the static
    // one for a mass above zero.
    rigidBody_->setCollisionFlags(rigidBody_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rigidBody_->setMassProps(massKg_, inertia);
  }
  // The solver works with the inertia in world axes, which has to be derived anew from the new
  // mass properties.
  rigidBody_->updateInertiaTensor();
}

void PhysicsBody::updateActivation() {
  const bool awakeAlways = type_ == BodyType::Kinematic || neverSleeps_;
  // Forced, because Bullet's ordinary setter refuses to leave DISABLE_DEACTIVATION; a body that
  // was kinematic could otherwise not sleep again.
  rigidBody_->forceActivationState(awakeAlways ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  rigidBody_->activate();
}

}  // namespace engine
