#pragma once

#include <string>

namespace engine {

// The game's own ad-network ad units. They come with the app's advertising
// account, so there are no built-in values.
struct AdNetworkAdUnitIds {
  std::string banner1;
  std::string banner2;
  std::string mediumRectangle;
  std::string interstitial;
};

}  // namespace engine
