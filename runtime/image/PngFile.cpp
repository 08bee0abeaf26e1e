/*
 * Reads PNGs into RGBA images and writes them through a temporary file, so a failed write leaves
 * whatever stood at the path.
 */
#include "runtime/image/PngFile.h"

#include <cstring>
#include <filesystem>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/log/Log.h"

namespace engine {

std::optional<ImageRgba> PngFile::read(const std::string& path) {
  int width = 0, height = 0, channels = 0;
  // The 4 makes stb expand any file to RGBA; `channels` only reports what the file held.
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) return std::nullopt;
  ImageRgba image(width, height);
  std::memcpy(image.pixels.data(), data, image.pixels.size());
  stbi_image_free(data);
  return image;
}

bool PngFile::write(const ImageRgba& image, const std::string& path, const std::string& what) {
  // stb gets no buffer length, so a short buffer would be read past its end: 2 by 3 pixels need
  // exactly 24 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    Log::shared().error(what + " " + path + " not written: the image is empty");
    return false;
  }
  // Beside the target, so the rename stays within one folder.
  const std::string partial = path + ".partial";
  if (!stbi_write_png(partial.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    Log::shared().error(what + " " + path + " not written: cannot write the file");
    return false;
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) {
    // Taken first, as remove overwrites `error`.
    const std::string reason = error.message();
    std::filesystem::remove(partial, error);
    Log::shared().error(what + " " + path + " not written: " + reason);
    return false;
  }
  return true;
}

}  // namespace engine
