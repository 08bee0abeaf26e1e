#pragma once

#include <string>

#include "sdk/adnetwork/InterstitialAdId.h"

namespace engine {

// The ad-network interstitial the player sees, for the window to draw.
struct ShownInterstitial {
  InterstitialAdId id{};
  std::string adUnitId;
  double secondsShown = 0.0;
  bool testAd = false;
};

}  // namespace engine
