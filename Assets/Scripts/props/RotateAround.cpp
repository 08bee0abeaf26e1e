/*
 * Orbits a centre that start() takes once and update() reuses. Without a target at the start,
 * hasCentre_ stays false and update() does nothing, even if a target is set later.
 */
#include "Assets/Scripts/props/RotateAround.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<RotateAround>;
}  // namespace

void RotateAround::registerType() {
  Reg("RotateAround",
                       {Reg::field("target", &RotateAround::target), Reg::field("speedMod", &RotateAround::speedMod),
                        Reg::field("point", &RotateAround::point)});
}

void RotateAround::start() {
  hasCentre_ = target != nullptr;
  if (!hasCentre_) return;
  point = target->transform().position();
  transform().lookAt(point);
}

void RotateAround::update() {
  if (!hasCentre_) return;
  // With speedMod 10, a frame of 0.02 s turns it 0.02 x 20 x 10 = 4 degrees.
  transform().rotateAround(point, engine::kWorldUp,
                           world().time().deltaSeconds * kDegreesPerSecondPerSpeedMod * speedMod);
}
