#pragma once

#include <string>

#include "sdk/ads/AdFormat.h"
#include "sdk/ads/AdViewPosition.h"
#include "sdk/ads/RgbaColour.h"

namespace engine {

// A banner or medium rectangle of the mediation SDK, for the window to draw.
struct AdViewState {
  AdFormat format = AdFormat::Banner;
  std::string adUnitId;
  AdViewPosition position = AdViewPosition::TopCentre;
  int widthDp = 0;   // density-independent points
  int heightDp = 0;
  RgbaColour background;
  bool shown = false;   // between show and hide
  bool loaded = false;  // holds an ad
  std::string networkName;

  // The player sees it only when it is shown and has an ad to show.
  bool visible() const { return shown && loaded; }
};

}  // namespace engine
