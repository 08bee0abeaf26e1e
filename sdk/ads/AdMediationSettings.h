#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/ads/AdFormat.h"
#include "sdk/ads/AdFormatSettings.h"
#include "sdk/ads/MediationAdUnitIds.h"

namespace engine {

// The mediation account the game uses and how the simulated mediation SDK behaves.
struct AdMediationSettings {
  // The account key. It is a secret: nothing in the SDK layer writes it anywhere.
  std::string sdkKey;
  MediationAdUnitIds adUnits;

  double initialiseLatencySeconds = 1.5;
  AdFormatSettings interstitial{0.9, 2.0, 0.004, 0.02};
  AdFormatSettings rewarded{0.85, 2.5, 0.01, 0.04};
  AdFormatSettings appOpen{0.8, 2.0, 0.003, 0.015};
  AdFormatSettings banner{0.95, 1.0, 0.0002, 0.001};
  AdFormatSettings mediumRectangle{0.9, 1.0, 0.0005, 0.003};
  // Real time a rewarded ad must stay on screen before it grants its reward.
  double rewardedDurationSeconds = 15.0;
  // Chance that a loaded full-screen ad fails when shown.
  double displayFailureRate = 0.02;
  // A shown banner or medium rectangle loads a new ad after this much real time
  // on screen, and retries a failed load as often; 0 turns both off.
  double adViewRefreshSeconds = 30.0;
  // The mediated networks an ad can come from; must not be empty.
  std::vector<std::string> networkNames{"Simulated Exchange", "Simulated Video Network",
                                        "Simulated Display Network"};
  std::string rewardLabel = "reward";
  int rewardAmount = 1;
  std::uint64_t randomSeed = 1;

  const AdFormatSettings& format(AdFormat format) const;
  AdFormatSettings& format(AdFormat format);
};

}  // namespace engine
