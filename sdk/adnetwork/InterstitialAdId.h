#pragma once

#include <cstdint>

namespace engine {

// Names one loaded interstitial of the ad-network SDK. The SDK owns the ad; the
// id stays safe to use after destroy (it can then never be shown).
enum class InterstitialAdId : std::uint32_t {};

}  // namespace engine
