#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

// Pulses its object's scale between whole multiples of the scale it has in
// the scene: from `startSize` times it, the multiple steps down by one each
// time the target is reached and up by one each time the object is back at
// its scene size, within [minSize, maxSize]. The scale moves in a straight
// line at `speed` scale units per second.
class ScalingObject : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  float startSize = 3.0f;
  float minSize = 1.0f;
  float maxSize = 6.0f;
  float speed = 2.0f;
  engine::Vec3 targetScale{0.0f};
  engine::Vec3 baseScale{0.0f};
  float currScale = 0.0f;

  void start() override;
  void update() override;

  // Steps the multiple one up or one down (clamped) and aims at it.
  void ChangeSize(bool bigger);

 private:
  static bool sameScale(const engine::Vec3& a, const engine::Vec3& b);
};
