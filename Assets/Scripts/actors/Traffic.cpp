/*
 * Switches a traffic vehicle's motions off when another vehicle enters its trigger and on again
 * through a delayed call, with `otherObj` linking the two halves.
 */
#include "Assets/Scripts/actors/Traffic.h"

#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "platform/bodies/Collider.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/motion/ConstantMotion.h"

namespace {
using Reg = engine::Registration<Traffic>;
}  // namespace

void Traffic::registerType() {
  Reg("Traffic", {Reg::field("gpm", &Traffic::gpm), Reg::field("otherObj", &Traffic::otherObj)},
                       {Reg::method("resumeMove", &Traffic::resumeMove)});
}

bool Traffic::stopsTraffic(const engine::SceneObject& body) {
  return body.compareTag("Player") || body.compareTag("Enemy");
}

void Traffic::onTriggerEnter(engine::Collider& other) {
  engine::Log::shared().info("Traffic Other: " + other.object().tag());
  // Other visitors, such as scenery, are logged but neither stop the vehicle nor replace the
  // remembered one.
  if (!object().compareTag("Enemy") || !stopsTraffic(other.object())) return;
  otherObj = &other.object();
  setMotionsEnabled(false);
}

void Traffic::onTriggerExit(engine::Collider&) { invoke("resumeMove", kResumeDelaySeconds); }

// Checks the tags when the delay ends, not when the body left. `otherObj` is not cleared, so after
// one stop later exits pass this test too.
void Traffic::resumeMove() {
  if (object().compareTag("Enemy") && otherObj && stopsTraffic(*otherObj)) setMotionsEnabled(true);
}

void Traffic::setMotionsEnabled(bool on) {
  for (engine::ConstantMotion* motion : object().getComponentsInChildren<engine::ConstantMotion>())
    motion->setEnabled(on);
}
