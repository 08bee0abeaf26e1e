#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
}

// A chase camera: `distance` behind its target horizontally, swinging
// towards the target's heading and rising or sinking to `height` above it,
// both damped, and always looking at it. Each frame starts from where the
// camera is. Runs after the frame's updates.
class SmoothFollowCSharp : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::SceneObject* target = nullptr;
  float distance = 10.0f;
  float height = 5.0f;
  // Fractions of the remaining gap closed per second of frame time.
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;
  // 0: the heading closes its gap by rotationDamping. Above 0: the heading
  // follows through a critically damped spring with this time constant
  // instead, so a swing starts gently, never passes the target's heading
  // while the target turns one way, and settles in about four of these.
  float rotationSmoothSeconds = 0.0f;

  // The spring's turn speed, degrees a second (0 without the spring).
  float headingRate() const { return headingRate_; }

  void lateUpdate() override;

 private:
  float springTowards(float angle, float wantedAngle, float dtSeconds);

  float headingRate_ = 0.0f;
};
