/*
 * Owns a square depth texture and the framebuffer that renders into it. prepare must come first,
 * since clearing and copying use its framebuffer and size. Both leave the destination bound, and
 * on OpenGL ES scissored, for the caster draws that follow.
 */
#include "runtime/render/ShadowDepthTarget.h"

namespace engine {

ShadowDepthTarget::~ShadowDepthTarget() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

bool ShadowDepthTarget::prepare(int sizePx) {
  // The size starts at 0, so the first call with a real size allocates; the same size again
  // returns early and keeps the depth already drawn.
  if (sizePx_ == sizePx) return false;
  if (!texture_) glGenTextures(1, &texture_);
  if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, sizePx, sizePx, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Beyond the map's edge the border's far depth reads as lit. OpenGL ES 3.0
  // has no border: there the edge texels are kept at the far depth instead
  // (keepEdgeFar).
  const bool border = !glContextIsEs();
  if (border) {
    const float far[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
  }
  const GLint wrap = border ? GL_CLAMP_TO_BORDER : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum noColour = GL_NONE;
  glDrawBuffers(1, &noColour);
  glReadBuffer(GL_NONE);
  sizePx_ = sizePx;
  return true;
}

void ShadowDepthTarget::clearForCasters() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The scissor limits clears as well as draws: one left on by keepEdgeFar would keep old depth in
  // the edge ring.
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_DEPTH_BUFFER_BIT);
  keepEdgeFar();
}

void ShadowDepthTarget::copyTo(const ShadowDepthTarget& target) const {
  // A blit is scissored too, so the whole map is copied only with the test off.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer_);
  glBlitFramebuffer(0, 0, sizePx_, sizePx_, 0, 0, sizePx_, sizePx_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer_);
  target.keepEdgeFar();
}

void ShadowDepthTarget::keepEdgeFar() const {
  if (!glContextIsEs()) return;
  glEnable(GL_SCISSOR_TEST);
  // A 1024 map takes casters in texels 1 to 1022 on both axes, which leaves a ring one texel wide.
  glScissor(1, 1, sizePx_ - 2, sizePx_ - 2);
}

}  // namespace engine
