/*
 * Holds an image as one block, four bytes per pixel and no padding between rows.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// 8-bit RGBA pixels, rows from the top.
struct ImageRgba {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  ImageRgba() = default;
  ImageRgba(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

  // Unchecked: x and y must lie inside the image. With width 10, at(3, 2) starts at byte (2 * 10 +
  // 3) * 4 = 92.
  std::uint8_t* at(int x, int y) {
    return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
  const std::uint8_t* at(int x, int y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
};

}  // namespace engine
