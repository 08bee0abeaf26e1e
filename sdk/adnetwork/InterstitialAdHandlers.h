#pragma once

#include <functional>

#include "sdk/ads/AdError.h"
#include "sdk/ads/AdValue.h"

namespace engine {

// The events of one ad-network interstitial; any may be left empty. A shown ad
// raises, in order: opened, impression recorded, paid, then clicked if the
// player clicks it, and closed when the player closes it; or only failed.
struct InterstitialAdHandlers {
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpressionRecorded;
  std::function<void()> onClicked;
  std::function<void()> onFullScreenOpened;
  std::function<void()> onFullScreenClosed;
  std::function<void(const AdError&)> onFullScreenFailed;
};

}  // namespace engine
