#pragma once

#include "runtime/image/ImageRgba.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Built-in surface textures, seamless when repeated: "asphalt", "grass",
// "parking_lines" (one bay: asphalt with white lines along its side edges
// and its v = 0 edge, its far end open, so a row of bays repeated along u
// makes a marked row), "checker",
// "concrete", "kerb" (red and white blocks along u), "bay_number_N" (N of
// one to three digits painted white on transparent, upright when read from
// v = 0 towards v = 1).
std::optional<ImageRgba> makeSurfaceTexture(std::string_view name);

// Built-in UI sprites, white on transparent so that a tint colours them:
// "circle", "ring", "steering_wheel", "arrow" (pointing up), "lock", "speaker", "speaker_off",
// "chevron_left", "chevron_right", "close", "back" (an arrow pointing left),
// "camera", "star" and "star_outline" (a five-pointed star, filled and drawn as a line),
// "tyre" (a front tyre seen from above, pointing up).
std::optional<ImageRgba> makeSprite(std::string_view name);

}  // namespace engine
