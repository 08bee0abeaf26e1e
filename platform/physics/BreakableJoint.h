#pragma once

#include <memory>
#include <optional>

#include "platform/physics/defs/JointDef.h"

class btDynamicsWorld;
class btFixedConstraint;
class btRigidBody;
struct btJointFeedback;

namespace engine {

// A fixed joint that gives way when it has to hold more than its break
// force. Bullet's own breaking threshold compares single solver rows, which
// is not a force anyone can set from data; this joint compares the whole
// linear force the solver applied in a step.
class BreakableJoint {
 public:
  // `b` null: the joint holds `a` to the world.
  BreakableJoint(btDynamicsWorld& world, JointId id, const JointDef& def, btRigidBody& a, btRigidBody* b);
  ~BreakableJoint();
  BreakableJoint(const BreakableJoint&) = delete;
  BreakableJoint& operator=(const BreakableJoint&) = delete;

  JointId id() const { return id_; }
  const JointDef& def() const { return def_; }
  bool isBroken() const { return broken_; }

  // After a step: when the joint's force went over its break force, takes
  // the joint out of the world and returns that force in newtons.
  std::optional<float> breakIfOverloaded();

 private:
  btDynamicsWorld& world_;
  JointId id_;
  JointDef def_;
  std::unique_ptr<btJointFeedback> feedback_;
  std::unique_ptr<btFixedConstraint> constraint_;
  bool broken_ = false;
};

}  // namespace engine
