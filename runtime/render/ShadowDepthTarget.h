#pragma once

#include "runtime/gl/Gl.h"

namespace engine {

// A square depth texture to render a shadow map into and to sample with a
// depth comparison (beyond its edge it reads as lit). Needs a current context.
class ShadowDepthTarget {
 public:
  ShadowDepthTarget() = default;
  ~ShadowDepthTarget();
  ShadowDepthTarget(const ShadowDepthTarget&) = delete;
  ShadowDepthTarget& operator=(const ShadowDepthTarget&) = delete;

  // Makes the texture and its framebuffer, again when the size changed; true
  // when they were made (what they held is gone).
  bool prepare(int sizePx);
  GLuint texture() const { return texture_; }
  int sizePx() const { return sizePx_; }
  // Binds the map and clears it to the far depth, ready for casters.
  void clearForCasters() const;
  // Copies this map's depth over `target`'s (of the same size) and binds
  // `target`, ready for more casters.
  void copyTo(const ShadowDepthTarget& target) const;

 private:
  // Without a border colour (OpenGL ES), casters are drawn inside a ring of
  // edge texels left at the far depth, which clamped lookups beyond the map
  // read: lit, as beyond a border. Scissors the bound map to that; the
  // caller ends the scissor when done with casters.
  void keepEdgeFar() const;

  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  int sizePx_ = 0;
};

}  // namespace engine
