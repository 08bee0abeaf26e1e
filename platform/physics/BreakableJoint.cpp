#include "platform/physics/BreakableJoint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {

BreakableJoint::BreakableJoint(btDynamicsWorld& world, JointId id, const JointDef& def, btRigidBody& a, btRigidBody* b)
    : world_(world), id_(id), def_(def), feedback_(std::make_unique<btJointFeedback>()) {
  // Both frames sit at a's origin, so the joint keeps today's relative pose.
  btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();
  const btTransform frameInA = btTransform::getIdentity();
  const btTransform frameInB = other.getWorldTransform().inverse() * a.getWorldTransform();
  constraint_ = std::make_unique<btFixedConstraint>(a, other, frameInA, frameInB);
  // The solver fills the feedback with the force it applied (impulse / dt).
  constraint_->setJointFeedback(feedback_.get());
  world_.addConstraint(constraint_.get(), true);
  a.activate();
  other.activate();
}

BreakableJoint::~BreakableJoint() {
  if (!broken_) world_.removeConstraint(constraint_.get());
}

std::optional<float> BreakableJoint::breakIfOverloaded() {
  if (broken_) return std::nullopt;
  const float forceNewtons = feedback_->m_appliedForceBodyA.length();
  if (!(forceNewtons > def_.breakForceNewtons)) return std::nullopt;
  broken_ = true;
  // Out of the world, the two pieces collide with each other again.
  world_.removeConstraint(constraint_.get());
  constraint_->getRigidBodyA().activate();
  constraint_->getRigidBodyB().activate();
  return forceNewtons;
}

}  // namespace engine
