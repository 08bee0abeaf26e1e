#pragma once

#include "runtime/render/GlProgram.h"

#include "runtime/gl/Gl.h"
#include <glm/glm.hpp>

namespace engine {

// An offscreen colour and depth target a fraction of the window's size, for
// drawing the 3D view with fewer pixels (a software renderer's cost follows
// the pixel count) and then stretching it over the window's viewport with
// linear filtering. Needs the window's context current.
class ScaledTarget {
 public:
  ScaledTarget();
  ~ScaledTarget();
  ScaledTarget(const ScaledTarget&) = delete;
  ScaledTarget& operator=(const ScaledTarget&) = delete;

  // Makes the target `scale` (0 to 1] times the drawable, again when that size
  // changed, and binds it for drawing.
  void bind(glm::ivec2 drawableSizePx, float scale);
  // The window viewport (x, y, width, height in pixels) as it lies in the target.
  glm::ivec4 scaled(glm::ivec4 windowViewportPx) const;
  // Draws the target's part `targetViewportPx` over `windowViewportPx` of the
  // window's framebuffer, which is left bound.
  void present(glm::ivec4 targetViewportPx, glm::ivec4 windowViewportPx);

 private:
  void resize(glm::ivec2 sizePx);

  GlProgram program_;
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  GLuint emptyVertexArray_ = 0;
  glm::ivec2 sizePx_{0};
  float scale_ = 1.0f;
};

}  // namespace engine
