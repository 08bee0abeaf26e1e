#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/image/ImageRgba.h"

namespace engine {

using Rgba = std::array<std::uint8_t, 4>;

// Labels for charts drawn without a font file: capitals, digits and a few
// signs in a 5 by 7 pixel grid, each pixel drawn `scale` pixels square.
// Characters it has no shape for are left blank.
class PixelText {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;

  // Width in pixels of `text` at `scale`, a pixel column between characters.
  static int widthOf(const std::string& text, int scale);
  // Draws `text` with its top left corner at (x, y); clipped to the image.
  static void draw(ImageRgba& image, int x, int y, const std::string& text, Rgba colour, int scale);
};

// Fills the rectangle [x0, x1) x [y0, y1), clipped to the image.
void fillRect(ImageRgba& image, int x0, int y0, int x1, int y1, Rgba colour);

}  // namespace engine
