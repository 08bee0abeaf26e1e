#pragma once

#include <optional>
#include <string>

#include "runtime/image/ImageRgba.h"

namespace engine {

// Reads and writes images as PNG files. Needs no window, so tools that draw charts
// headless use it too.
class PngFile {
 public:
  // The file appears complete or not at all: it is written beside the
  // target and renamed over it. False (and an error line naming `what`)
  // when it cannot be written.
  static bool write(const ImageRgba& image, const std::string& path, const std::string& what = "Image");
  // The image in a PNG file, as RGBA; nothing when it cannot be read.
  static std::optional<ImageRgba> read(const std::string& path);
};

}  // namespace engine
