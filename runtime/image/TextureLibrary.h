#pragma once

#include "runtime/image/ImageRgba.h"

#include "runtime/gl/Gl.h"

#include <map>
#include <string>
#include <utility>

namespace engine {

// OpenGL textures by name, made on first use and kept: built-in procedural
// ones, or PNG files by path. Needs a current OpenGL context.
class TextureLibrary {
 public:
  enum class Kind {
    Surface,  // repeats, mipmapped: for 3D materials
    Sprite,   // as stored, clamped at the edges: for the UI
  };

  TextureLibrary();
  ~TextureLibrary();
  TextureLibrary(const TextureLibrary&) = delete;
  TextureLibrary& operator=(const TextureLibrary&) = delete;

  // The texture for `name`; an empty name gives the plain white texture, and
  // so does a name that is neither built in nor a readable PNG (after one
  // error line for that name).
  GLuint get(const std::string& name, Kind kind);
  GLuint white() const { return white_; }

 private:
  GLuint upload(const ImageRgba& image, Kind kind) const;

  GLuint white_ = 0;
  std::map<std::pair<std::string, Kind>, GLuint> textures_;
};

}  // namespace engine
