/*
 * Runs two independent controls on one animator: a timer in which goBack() and goBackAgain() keep
 * scheduling each other, and a trigger handler that reacts to the player.
 */
#include "Assets/Scripts/actors/AnimationSet.h"

#include "platform/animation/Animator.h"
#include "platform/bodies/Collider.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace {
using Reg = engine::Registration<AnimationSet>;
}  // namespace

void AnimationSet::registerType() {
  Reg("AnimationSet",
                       {Reg::field("animator", &AnimationSet::animator), Reg::field("time", &AnimationSet::time)},
                       {Reg::method("goBack", &AnimationSet::goBack),
                        Reg::method("goBackAgain", &AnimationSet::goBackAgain)});
}

// With time = 4, "goBack" turns true at 4 s, false at 8 s and true again at 12 s.
void AnimationSet::start() { invoke("goBack", time); }

void AnimationSet::goBack() {
  setBool("goBack", true);
  invoke("goBackAgain", time);
}

void AnimationSet::goBackAgain() {
  setBool("goBack", false);
  invoke("goBack", time);
}

void AnimationSet::onTriggerEnter(engine::Collider& other) {
  engine::Log::shared().info(object().name() + " entered by " + other.object().name());
  if (!other.object().compareTag("Player")) return;
  // The tag of this volume, not of the visitor, picks the direction; with another tag "goUp" keeps
  // its value.
  if (object().compareTag("pole"))
    setBool("goUp", true);
  else if (object().compareTag("pole2"))
    setBool("goUp", false);
}

// Without an animator the timer goes on rescheduling, with no visible effect.
void AnimationSet::setBool(const char* name, bool value) {
  if (animator) animator->setBool(name, value);
}
