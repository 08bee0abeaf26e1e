/*
 * Feeds the animator a weight and a target position for the right hand on each inverse-kinematics
 * callback, so a moving target is followed.
 */
#include "Assets/Scripts/actors/IKHandling.h"

#include "platform/animation/Animator.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace {
using Reg = engine::Registration<IKHandling>;
}  // namespace

void IKHandling::registerType() {
  Reg("IKHandling", {Reg::field("anim", &IKHandling::anim), Reg::field("IKWeight", &IKHandling::IKWeight),
                                      Reg::field("IKTarget", &IKHandling::IKTarget)});
}

// Replaces whatever animator the scene data gave with the one on this object.
void IKHandling::start() { anim = object().getComponent<engine::Animator>(); }

void IKHandling::onAnimatorIK(int) {
  if (!anim || !IKTarget) return;
  anim->setIKPositionWeight(engine::IKGoal::RightHand, IKWeight);
  anim->setIKPosition(engine::IKGoal::RightHand, IKTarget->transform().position());
}
