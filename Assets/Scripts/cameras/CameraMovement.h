#pragma once

#include "platform/core/Behaviour.h"

// Free-flying camera driven by input alone. Per frame: each held arrow key
// adds `speed` x dt along a fixed world axis (x for right/left, z for
// up/down); a wheel step adds `zoomSpeed` to both world y and z; while the
// pointer is held, "Mouse X" / "Mouse Y" change yaw (unbounded) and pitch
// (kept in [minY, maxY]), applied as local Euler angles (-pitch, yaw, 0).
class CameraMovement : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  // Fixed for every camera: world units per second, and per scroll step.
  const float speed = 2.0f;
  const float zoomSpeed = 2.0f;
  // The yaw is never limited; minX and maxX are kept as scene settings only.
  float minX = -360.0f;
  float maxX = 360.0f;
  float minY = -45.0f;
  float maxY = 45.0f;
  // Turn rate in degrees per second for an axis value of 1.
  float sensX = 100.0f;
  float sensY = 100.0f;

  // Accumulated pitch (positive looks up) and yaw, degrees.
  float rotationY() const { return rotationY_; }
  float rotationX() const { return rotationX_; }

  void update() override;

 private:
  void scroll();
  void moveWithArrowKeys(float dt);
  void look(float dt);

  float rotationY_ = 0.0f;
  float rotationX_ = 0.0f;
};
