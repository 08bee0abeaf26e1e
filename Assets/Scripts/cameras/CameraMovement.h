#pragma once

#include "platform/core/Behaviour.h"

// A free camera: the arrow keys move it along the world's horizontal axes,
// the scroll wheel lifts it and pushes it forward at once, and dragging with
// pointer button 0 held turns it (yaw without limit, pitch within
// [minY, maxY]). It reads only input and the frame time.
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
  // Degrees per second per unit of the "Mouse X" / "Mouse Y" axis.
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
