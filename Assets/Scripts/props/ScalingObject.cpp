/*
 * Pulses an object's scale by moving it towards a target and choosing a new target on arrival.
 * start() records the scene scale and applies the first multiple; update() then moves the scale
 * and calls ChangeSize() when it meets the target or the scene scale. With the default sizes the
 * multiple runs 3, 2, 1, then alternates between 2 and 1.
 */
#include "Assets/Scripts/props/ScalingObject.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<ScalingObject>;

// Scales closer than 0.00001 count as the same (squared, in single precision).
constexpr float kSameScaleSquared = 9.99999944e-11f;

// Lands exactly on `to` when it is within one step, so the scale does not overshoot. The zero test
// also keeps the division below safe from a zero length.
engine::Vec3 moveTowards(const engine::Vec3& from, const engine::Vec3& to, float maxStep) {
  const engine::Vec3 d = to - from;
  const float squared = glm::dot(d, d);
  if (squared == 0.0f || (maxStep >= 0.0f && squared <= maxStep * maxStep)) return to;
  return from + d / std::sqrt(squared) * maxStep;
}
}  // namespace

void ScalingObject::registerType() {
  Reg("ScalingObject",
                       {Reg::field("startSize", &ScalingObject::startSize), Reg::field("minSize", &ScalingObject::minSize),
                        Reg::field("maxSize", &ScalingObject::maxSize), Reg::field("speed", &ScalingObject::speed),
                        Reg::field("targetScale", &ScalingObject::targetScale),
                        Reg::field("baseScale", &ScalingObject::baseScale),
                        Reg::field("currScale", &ScalingObject::currScale)},
                       {Reg::method("ChangeSize", &ScalingObject::ChangeSize)});
}

bool ScalingObject::sameScale(const engine::Vec3& a, const engine::Vec3& b) {
  const engine::Vec3 d = a - b;
  return glm::dot(d, d) < kSameScaleSquared;
}

void ScalingObject::start() {
  // Must be read before the scale is changed, since every later target is a multiple of it.
  baseScale = transform().localScale();
  transform().setLocalScale(baseScale * startSize);
  currScale = startSize;
  targetScale = baseScale * startSize;
}

void ScalingObject::update() {
  transform().setLocalScale(moveTowards(transform().localScale(), targetScale, speed * world().time().deltaSeconds));
  // On reaching multiple 1 with minSize 1, this call clamps to 1 and the next line then steps up
  // to 2.
  if (sameScale(transform().localScale(), targetScale)) ChangeSize(false);
  if (sameScale(transform().localScale(), baseScale)) ChangeSize(true);
}

void ScalingObject::ChangeSize(bool bigger) {
  // The minimum wins over the maximum when a scene sets them crossed.
  const float wanted = bigger ? currScale + 1.0f : currScale - 1.0f;
  currScale = wanted < minSize ? minSize : wanted > maxSize ? maxSize : wanted;
  targetScale = baseScale * currScale;
}
