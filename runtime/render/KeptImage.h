#pragma once

#include "runtime/gl/Gl.h"
#include <glm/glm.hpp>

namespace engine {

// A copy of the window framebuffer's colour, kept on the GPU so that a frame
// showing exactly what an earlier one showed can be put on screen with one
// copy instead of being drawn again. Needs the window's context current.
// The browser build keeps nothing (holds() stays false): see KeptImage.cpp.
class KeptImage {
 public:
  KeptImage() = default;
  ~KeptImage();
  KeptImage(const KeptImage&) = delete;
  KeptImage& operator=(const KeptImage&) = delete;

  // Copies the window framebuffer's colour (all `sizePx` of it) into the kept image.
  void keep(glm::ivec2 sizePx);
  // Copies only `regionPx` of it (x, y, width, height from the bottom left)
  // into the kept image of the same size, which holds the rest.
  void keepRegion(glm::ivec4 regionPx);
  // True when an image of `sizePx` is kept.
  bool holds(glm::ivec2 sizePx) const { return framebuffer_ != 0 && sizePx_ == sizePx; }
  // Copies the kept image over the window framebuffer, which is left bound.
  void show() const;
  // Frees the image (and its memory in the driver).
  void release();

 private:
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  glm::ivec2 sizePx_{0, 0};
};

}  // namespace engine
