/*
 * Registers the joint's fields and queues the joint with the physics system when it goes live or
 * dead; the constraint is built or removed there, at the next synchronise.
 */
#include "platform/bodies/FixedJoint.h"

#include "platform/bodies/PhysicsSystem.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace engine {

namespace {
using Reg = Registration<FixedJoint>;
}  // namespace

void FixedJoint::registerType() {
  Reg("FixedJoint", {Reg::field("connectedBody", &FixedJoint::connectedBody),
                     Reg::field("breakForce", &FixedJoint::breakForce)});
}

void FixedJoint::onLiveChanged(bool) { PhysicsSystem::of(world()).changed(*this); }

}  // namespace engine
