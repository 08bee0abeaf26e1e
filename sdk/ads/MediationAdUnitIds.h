#pragma once

#include <string>

namespace engine {

// The game's mediation ad units, one per format. They come with the app's
// advertising account, so there are no built-in values.
struct MediationAdUnitIds {
  std::string interstitial;
  std::string rewarded;
  std::string appOpen;
  std::string banner;
  std::string mediumRectangle;
};

}  // namespace engine
