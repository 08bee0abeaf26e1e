#include "runtime/image/TextureLibrary.h"

#include "platform/log/Log.h"
#include "runtime/image/PngFile.h"
#include "runtime/image/ProceduralTextures.h"

#include <algorithm>
#include <optional>

namespace engine {

TextureLibrary::TextureLibrary() {
  ImageRgba pixel(1, 1);
  std::fill(pixel.pixels.begin(), pixel.pixels.end(), 255);
  white_ = upload(pixel, Kind::Sprite);
}

TextureLibrary::~TextureLibrary() {
  glDeleteTextures(1, &white_);
  for (const auto& [key, texture] : textures_) {
    // Names that failed to load are cached as white_, which is already deleted above.
    if (texture != white_) glDeleteTextures(1, &texture);
  }
}

GLuint TextureLibrary::get(const std::string& name, Kind kind) {
  if (name.empty()) return white_;
  const auto key = std::make_pair(name, kind);
  if (const auto found = textures_.find(key); found != textures_.end()) return found->second;

  std::optional<ImageRgba> image = kind == Kind::Surface ? makeSurfaceTexture(name) : makeSprite(name);
  if (!image) image = PngFile::read(name);
  GLuint texture = white_;
  if (image) {
    texture = upload(*image, kind);
  } else {
    Log::shared().error("Texture '" + name + "' is neither built in nor a readable PNG file");
  }
  textures_.emplace(key, texture);
  return texture;
}

GLuint TextureLibrary::upload(const ImageRgba& image, Kind kind) const {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Plain RGBA for both: the scene shader squares texels to linear light,
  // which under a software renderer is much cheaper than sRGB decoding.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  const GLint wrap = kind == Kind::Surface ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The minifying filter below reads mip levels; without them the texture would be incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  // Blending two mip levels, or anisotropic filtering, multiplies a software
  // renderer's texturing cost for a change few would see.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace engine
