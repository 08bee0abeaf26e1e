#pragma once

namespace engine {

// Where the ad-network SDK anchors a banner view on the screen.
enum class AdNetworkPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Centre };

}  // namespace engine
