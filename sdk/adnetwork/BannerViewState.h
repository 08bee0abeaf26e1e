#pragma once

#include <optional>
#include <string>

#include "sdk/ads/AdError.h"
#include "sdk/adnetwork/AdNetworkPosition.h"
#include "sdk/ads/AdSize.h"
#include "sdk/adnetwork/BannerViewId.h"

namespace engine {

// An ad-network banner view, for the window to draw and for tests.
struct BannerViewState {
  BannerViewId id{};
  std::string adUnitId;
  AdSize size;
  AdNetworkPosition position = AdNetworkPosition::Top;
  bool shown = true;
  bool loading = false;
  bool loaded = false;
  bool testAd = false;  // drawn with a "Test Ad" label
  std::optional<AdError> lastLoadError;

  bool visible() const { return shown && loaded; }
};

}  // namespace engine
