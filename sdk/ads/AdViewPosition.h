#pragma once

namespace engine {

// Where the mediation SDK anchors a banner or medium rectangle on the screen.
enum class AdViewPosition {
  TopLeft,
  TopCentre,
  TopRight,
  CentreLeft,
  Centre,
  CentreRight,
  BottomLeft,
  BottomCentre,
  BottomRight,
};

}  // namespace engine
