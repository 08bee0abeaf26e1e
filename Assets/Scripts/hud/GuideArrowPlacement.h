#pragma once

#include "platform/math/Math.h"

// Where the edge arrow that points to an off-screen goal goes.
struct GuideArrowPlacement {
  bool visible = false;
  // The arrow's centre, window pixels from the top-left.
  engine::Vec2 centrePx{0.0f};
  // Clockwise on screen from straight up, in [0, 360).
  float angleDegrees = 0.0f;

  // How far in from each edge of the window the arrow's centre stays, pixels.
  struct Insets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
  };

  // From the goal's projection (x, y window pixels, z depth in metres, as
  // Camera::worldToScreenPoint gives it): hidden while the goal is in front
  // of the camera and inside the window; otherwise where the line from the
  // window's centre towards the goal meets the window shrunk by `insets`,
  // turned to point along that line. A goal straight behind is pointed to
  // from the bottom.
  static GuideArrowPlacement place(const engine::Vec3& goalOnScreen, const engine::Vec2& screenSizePx,
                                   const Insets& insets);
};
