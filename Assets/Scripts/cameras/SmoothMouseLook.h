#pragma once

#include "Assets/Scripts/cameras/RotationAxes.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

// Holds its object's local rotation at the one it started with, turned by a
// yaw and a pitch kept within limits. Nothing feeds the angles, so with
// limits that include 0 it undoes every other change of the local rotation;
// limits that exclude 0 turn the object to the nearer limit and hold it
// there. Turning of the parent still carries the object along.
class SmoothMouseLook : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  RotationAxes axes = RotationAxes::MouseXAndY;
  // Scene settings that the held rotation leaves unused.
  float sensitivityX = 15.0f;
  float sensitivityY = 15.0f;
  // Yaw and pitch limits, degrees.
  float minimumX = -360.0f;
  float maximumX = 360.0f;
  float minimumY = -60.0f;
  float maximumY = 60.0f;

  static float ClampAngle(float angle, float min, float max);

  void start() override;
  void update() override;

 private:
  // Yaw and pitch (positive looks up), degrees, and the local rotation at the start.
  float rotationX_ = 0.0f;
  float rotationY_ = 0.0f;
  engine::Quat originalRotation_ = engine::kIdentityRotation;
};
