#pragma once

#include "runtime/image/ImageRgba.h"

#include <glm/glm.hpp>

#include <future>
#include <string>

namespace engine {

// Screenshots of what was drawn. Reading the pixels is quick; encoding a
// PNG takes a hundred milliseconds or so at 1280x720, so writing is separate
// and can run on another thread.
class Screenshot {
 public:
  // The current framebuffer's back buffer, rows from the top. Call after
  // drawing and before swapping buffers (after a swap its contents are undefined).
  static ImageRgba readBackBuffer(glm::ivec2 drawableSizePx);

  // Writes the image as a PNG. The file appears complete or not at all:
  // it is written beside the target and renamed over it. False (and an
  // error line) when it cannot be written.
  static bool writePng(const ImageRgba& image, const std::string& path);

  // writePng on a worker thread, off the frame. Without threads
  // (PARKING_NO_THREADS) the writing waits for the future's get(), on the
  // thread that calls it.
  static std::future<bool> writePngAsync(ImageRgba image, std::string path);
};

}  // namespace engine
