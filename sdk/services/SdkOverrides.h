#pragma once

#include <optional>

namespace engine {

// What the command line may change in the SDK settings file for one run.
struct SdkOverrides {
  // The engine reports no internet to the game and the SDKs for the whole run.
  bool offline = false;
  // Chance, 0 to 1, that a load of any ad format of either ad SDK finds an ad.
  std::optional<double> adFillRate;
};

}  // namespace engine
