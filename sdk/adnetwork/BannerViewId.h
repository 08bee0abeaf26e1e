#pragma once

#include <cstdint>

namespace engine {

// Names one banner view of the ad-network SDK. The SDK owns the view; the id
// stays safe to use after destroy (calls with it then do nothing).
enum class BannerViewId : std::uint32_t {};

}  // namespace engine
