#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "runtime/ui/UiItem.h"
#include "sdk/adnetwork/BannerViewState.h"
#include "sdk/ads/AdViewState.h"

namespace engine {

class SdkServices;

// What the simulated advertising SDKs show, drawn over the game as a player
// would see it: banners and medium rectangles where they are anchored, and
// a full-screen ad (interstitial, rewarded with its countdown, app-open)
// that covers everything until its close button is pressed.
class AdOverlay {
 public:
  // UI ids at or above this belong to the overlay's own buttons.
  static constexpr int kFirstId = 1 << 20;

  void build(SdkServices& sdk, glm::ivec2 windowSizePx, std::vector<UiItem>& ui) const;
  // Where a banner or medium rectangle is drawn on a window of this size,
  // whether or not it is shown: the box the game's UI must keep clear of.
  static PixelRect viewRect(const AdViewState& view, glm::ivec2 windowSizePx);
  static PixelRect viewRect(const BannerViewState& banner, glm::ivec2 windowSizePx);
  // Reacts to the overlay's buttons among the clicked ids.
  void handleClicks(SdkServices& sdk, const std::vector<int>& clickedIds) const;
};

}  // namespace engine
