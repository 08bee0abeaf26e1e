#pragma once

#include <optional>
#include <string>

#include "sdk/ads/AdError.h"
#include "sdk/adnetwork/InterstitialAdId.h"

namespace engine {

// The answer to an ad-network interstitial load: the ad, or the error.
struct InterstitialLoadResult {
  std::optional<InterstitialAdId> ad;
  std::optional<AdError> error;
  // Where the ad came from, for the log; empty without an ad.
  std::string responseInfo;
};

}  // namespace engine
