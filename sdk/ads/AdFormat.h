#pragma once

#include <string_view>

namespace engine {

// The kinds of advertisement the mediation SDK serves. The first three cover
// the whole screen until the player closes them; banners and medium rectangles
// are views that sit on top of the game.
enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MediumRectangle };

// The text the SDK reports as an impression's ad format: "INTER", "REWARDED",
// "APP_OPEN", "BANNER", "MREC".
std::string_view adFormatLabel(AdFormat format);

}  // namespace engine
