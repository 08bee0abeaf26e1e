#pragma once

#include <string>

#include "sdk/ads/AdFormat.h"

namespace engine {

// The full-screen ad the player sees, for the window to draw.
struct ShownFullScreenAd {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  std::string networkName;
  double secondsWatched = 0.0;
  // Real time left before a rewarded ad grants its reward; 0 once granted and
  // for the other formats.
  double secondsUntilReward = 0.0;
  bool rewardGranted = false;
};

}  // namespace engine
