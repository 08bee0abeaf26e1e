#include "runtime/render/KeptImage.h"

namespace engine {

namespace {

// A browser's WebGL 2 canvas does not give its picture back to a copy like
// this one (the kept image shows a black 3D view there), so in the browser
// build nothing is kept and every frame is drawn, as without a usable copy.
#ifdef __EMSCRIPTEN__
constexpr bool kWindowImageCanBeKept = false;
#else
constexpr bool kWindowImageCanBeKept = true;
#endif

void copy(GLuint from, GLuint to, glm::ivec4 regionPx) {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  const GLint x1 = regionPx.x + regionPx.z, y1 = regionPx.y + regionPx.w;
  glBlitFramebuffer(regionPx.x, regionPx.y, x1, y1, regionPx.x, regionPx.y, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

glm::ivec4 whole(glm::ivec2 sizePx) { return {0, 0, sizePx.x, sizePx.y}; }

}  // namespace

KeptImage::~KeptImage() { release(); }

void KeptImage::keep(glm::ivec2 sizePx) {
  if (!kWindowImageCanBeKept) return;
  if (!holds(sizePx)) {
    release();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sizePx.x, sizePx.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Without a usable copy every frame is drawn, as it would be without one.
    if (!complete) {
      release();
      return;
    }
    sizePx_ = sizePx;
  }
  copy(0, framebuffer_, whole(sizePx_));
}

void KeptImage::keepRegion(glm::ivec4 regionPx) {
  if (framebuffer_ && regionPx.z > 0 && regionPx.w > 0) copy(0, framebuffer_, regionPx);
}

void KeptImage::show() const { copy(framebuffer_, 0, whole(sizePx_)); }

void KeptImage::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  framebuffer_ = colour_ = 0;
  sizePx_ = {0, 0};
}

}  // namespace engine
