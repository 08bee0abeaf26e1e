#pragma once

#include "platform/math/Math.h"

// A camera straight above two ground points, looking down with the view's
// top towards `headingDegrees` (a yaw), as low as it can be while both lie
// at least `marginMetres` inside the picture below its top
// `reservedTopFraction` (where the HUD's badges sit), and never lower than
// `minHeightMetres` above the higher of them.
struct TopDownFraming {
  engine::Vec3 position{0.0f};
  engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  static TopDownFraming frame(const engine::Vec3& a, const engine::Vec3& b, float headingDegrees,
                              float verticalFovDegrees, float aspect, float marginMetres, float minHeightMetres,
                              float reservedTopFraction = 0.0f);
};
