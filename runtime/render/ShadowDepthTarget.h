#pragma once

#include <epoxy/gl.h>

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
  GLuint framebuffer() const { return framebuffer_; }
  int sizePx() const { return sizePx_; }
  // Copies this map's depth over `target`'s (of the same size).
  void copyTo(const ShadowDepthTarget& target) const;

 private:
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  int sizePx_ = 0;
};

}  // namespace engine
