/*
 * Draws into an offscreen colour texture with a depth buffer, then stretches that texture over the
 * window with one triangle. A frame calls bind first, which fixes the scale and size that scaled
 * and present rely on. Drawing then goes to the viewport that scaled returns, and present takes
 * that same rectangle as its source. The GL objects live as long as the target, and a resize
 * replaces just their storage.
 */
#include "runtime/render/ScaledTarget.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One triangle over the viewport; each pixel reads the target at its own spot.
const char* const kPresentVertexShader = R"(uniform vec4 uSourceRect;  // x, y, width, height in the target's texture coordinates
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vUv = uSourceRect.xy + (corner * 0.5 + 0.5) * uSourceRect.zw;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Colours pass through as stored, and alpha is forced to 1 so that what blending left in the
// target's alpha stays out of the window.
const char* const kPresentFragmentShader = R"(in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColour;
void main() { fragColour = vec4(texture(uSource, vUv).rgb, 1.0); }
)";

// At least 1, so a zero-sized window still gives a valid texture; 1080 at 0.75 gives 810.
int scaledLength(int lengthPx, float scale) { return std::max(1, static_cast<int>(std::lround(lengthPx * scale))); }

}  // namespace

ScaledTarget::ScaledTarget() : program_(kPresentVertexShader, kPresentFragmentShader, "present") {
  // The core profile refuses to draw without a bound vertex array, even when the shader reads no
  // attributes.
  glGenVertexArrays(1, &emptyVertexArray_);
  program_.use();
  program_.set("uSource", 0);
  glUseProgram(0);
}

ScaledTarget::~ScaledTarget() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  glDeleteVertexArrays(1, &emptyVertexArray_);
}

void ScaledTarget::bind(glm::ivec2 drawableSizePx, float scale) {
  scale_ = std::clamp(scale, 0.05f, 1.0f);
  const glm::ivec2 size(scaledLength(drawableSizePx.x, scale_), scaledLength(drawableSizePx.y, scale_));
  // sizePx_ starts at zero and a scaled length is at least 1, so the first bind creates the
  // framebuffer here.
  if (size != sizePx_) resize(size);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

glm::ivec4 ScaledTarget::scaled(glm::ivec4 windowViewportPx) const {
  const int x = static_cast<int>(std::lround(windowViewportPx.x * scale_));
  const int y = static_cast<int>(std::lround(windowViewportPx.y * scale_));
  // Position and size round separately and could overrun the target: at scale 0.5, x 3 and width 3
  // of a 6-pixel window become 2 and 2 in a 3-pixel target, so the width is cut to 1.
  return {x, y, std::min(scaledLength(windowViewportPx.z, scale_), sizePx_.x - x),
          std::min(scaledLength(windowViewportPx.w, scale_), sizePx_.y - y)};
}

void ScaledTarget::present(glm::ivec4 targetViewportPx, glm::ivec4 windowViewportPx) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(windowViewportPx.x, windowViewportPx.y, windowViewportPx.z, windowViewportPx.w);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  program_.use();
  const glm::vec2 size(sizePx_);
  program_.set("uSourceRect", glm::vec4(targetViewportPx.x / size.x, targetViewportPx.y / size.y,
                                         targetViewportPx.z / size.x, targetViewportPx.w / size.y));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // glClear obeys the depth mask; left off, a later depth clear would do nothing.
  glDepthMask(GL_TRUE);
}

void ScaledTarget::resize(glm::ivec2 sizePx) {
  if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
  if (!colour_) glGenTextures(1, &colour_);
  if (!depth_) glGenRenderbuffers(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sizePx.x, sizePx.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and without them the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Repeating, the default, would blend the opposite edge into the border pixels when stretched.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sizePx.x, sizePx.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  sizePx_ = sizePx;
}

}  // namespace engine
