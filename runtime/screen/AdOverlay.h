#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "runtime/ui/UiItem.h"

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
  // Reacts to the overlay's buttons among the clicked ids.
  void handleClicks(SdkServices& sdk, const std::vector<int>& clickedIds) const;
};

}  // namespace engine
