#pragma once

#include <string>

#include "platform/sdk/AdError.h"
#include "platform/sdk/AdEventKind.h"
#include "platform/sdk/AdFormat.h"
#include "platform/sdk/AdInfo.h"
#include "platform/sdk/AdReward.h"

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
