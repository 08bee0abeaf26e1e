#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
}

// Keeps the viewing direction the camera had when it started and sits
// `distance` behind its target along it, so it follows the target's position
// without turning. Runs after the frame's updates, once the target has moved.
class OrbitCam : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::SceneObject* target = nullptr;
  float distance = 5.0f;
  // Scene settings that the fixed view leaves unused.
  float xSpeed = 120.0f;
  float ySpeed = 120.0f;
  // Pitch limits, degrees.
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  // Also unused by the fixed view.
  float distanceMin = 0.5f;
  float distanceMax = 15.0f;
  float smoothTime = 2.0f;

  static float ClampAngle(float angle, float min, float max);

  void start() override;
  void lateUpdate() override;

 private:
  // Yaw and pitch taken from the start orientation, degrees.
  float rotationYAxis_ = 0.0f;
  float rotationXAxis_ = 0.0f;
};
