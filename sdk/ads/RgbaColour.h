#pragma once

namespace engine {

// A colour with each channel from 0 to 1.
struct RgbaColour {
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
  float alpha = 1.0f;

  friend bool operator==(const RgbaColour&, const RgbaColour&) = default;
};

}  // namespace engine
