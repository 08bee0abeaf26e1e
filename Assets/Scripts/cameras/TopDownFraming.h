#pragma once

#include "platform/math/Math.h"
#include "platform/ui/ScreenRect.h"

// A camera straight above two ground points, looking down with the view's
// top towards `headingDegrees` (a yaw), as low as it can be while both lie
// at least `marginMetres` inside `areaPx` (a part of the `screenPx` window,
// the part the HUD leaves clear) and centred in it, and never lower than
// `minHeightMetres` above the higher of them.
struct TopDownFraming {
  engine::Vec3 position{0.0f};
  engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Above the higher point, metres: the lower, the larger both are drawn.
  float heightMetres = 0.0f;

  static TopDownFraming frame(const engine::Vec3& a, const engine::Vec3& b, float headingDegrees,
                              float verticalFovDegrees, const engine::Vec2& screenPx, const engine::ScreenRect& areaPx,
                              float marginMetres, float minHeightMetres);
};
