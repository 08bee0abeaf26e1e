#pragma once

#include <cstdint>
#include <string>

#include "sdk/ads/AdFormatSettings.h"
#include "sdk/adnetwork/AdNetworkAdUnitIds.h"

namespace engine {

// The game's ad-network ad units and how the simulated ad-network SDK behaves.
struct AdNetworkSettings {
  AdNetworkAdUnitIds adUnits;
  // The network's published test ad units: they always fill, are marked as test
  // ads and earn nothing. The game switches to them for test builds.
  std::string testBannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";
  std::string testInterstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";

  double initialiseLatencySeconds = 0.5;
  AdFormatSettings banner{0.9, 1.0, 0.0002, 0.001};
  AdFormatSettings interstitial{0.85, 2.0, 0.004, 0.02};
  // Chance that a loaded interstitial fails when shown.
  double displayFailureRate = 0.02;
  std::uint64_t randomSeed = 1;

  bool isTestAdUnit(const std::string& adUnitId) const {
    return adUnitId == testBannerAdUnitId || adUnitId == testInterstitialAdUnitId;
  }
};

}  // namespace engine
