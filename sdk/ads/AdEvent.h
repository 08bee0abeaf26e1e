#pragma once

#include <string>

#include "sdk/ads/AdError.h"
#include "sdk/ads/AdEventKind.h"
#include "sdk/ads/AdFormat.h"
#include "sdk/ads/AdInfo.h"
#include "sdk/ads/AdReward.h"

namespace engine {

// One class-wide event of the mediation SDK.
struct AdEvent {
  AdEventKind kind = AdEventKind::Loaded;
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  // The ad concerned; empty for a load that failed or a show with nothing loaded.
  AdInfo info;
  // Set for LoadFailed and DisplayFailed.
  AdError error;
  // Set for RewardReceived.
  AdReward reward;
};

}  // namespace engine
