#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
}

// A chase camera: `distance` behind its target horizontally, swinging
// towards the target's heading and rising or sinking to `height` above it,
// both damped, and always looking at it. It keeps no state: each frame starts
// from where the camera is. Runs after the frame's updates.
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

  void lateUpdate() override;
};
