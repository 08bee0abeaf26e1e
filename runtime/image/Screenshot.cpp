/*
 * Copies the window's back buffer into memory as an opaque image with its top row first, and hands
 * images to the PNG writer either on the calling thread or through a future. Only the reading
 * touches OpenGL; the writers work on plain pixels.
 */
#include "runtime/image/Screenshot.h"

#include "runtime/image/PngFile.h"

#include "runtime/gl/Gl.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

ImageRgba Screenshot::readBackBuffer(glm::ivec2 drawableSizePx) {
  ImageRgba image(std::max(drawableSizePx.x, 0), std::max(drawableSizePx.y, 0));
  if (image.pixels.empty()) return image;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // OpenGL's rows start at the bottom.
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> row(rowBytes);
  // Swaps rows in pairs from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 change
  // places, and row 2 stays.
  for (int y = 0; y < image.height / 2; ++y) {
    std::uint8_t* top = image.at(0, y);
    std::uint8_t* bottom = image.at(0, image.height - 1 - y);
    std::memcpy(row.data(), top, rowBytes);
    std::memcpy(top, bottom, rowBytes);
    std::memcpy(bottom, row.data(), rowBytes);
  }
  // The window's alpha is meaningless; a PNG viewer would show it as holes.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

bool Screenshot::writePng(const ImageRgba& image, const std::string& path) {
  return PngFile::write(image, path, "Screenshot");
}

std::future<bool> Screenshot::writePngAsync(ImageRgba image, std::string path) {
#ifdef PARKING_NO_THREADS
  constexpr std::launch kWhere = std::launch::deferred;
#else
  constexpr std::launch kWhere = std::launch::async;
#endif
  // The task owns its copy of the pixels. Keep the returned future: with std::launch::async its
  // destructor waits for the write, and a deferred task never runs unless someone waits on it.
  return std::async(kWhere,
                    [image = std::move(image), path = std::move(path)] { return writePng(image, path); });
}

}  // namespace engine
