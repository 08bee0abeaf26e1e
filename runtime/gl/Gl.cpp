/*
 * Settles where desktop OpenGL and OpenGL ES differ; the shader preamble and the copy format both
 * branch on glContextIsEs, so outside the web build a context must be current first.
 */
#include "runtime/gl/Gl.h"

namespace engine {

bool glContextIsEs() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return !epoxy_is_desktop_gl();
#endif
}

const char* glslPreamble() {
  if (!glContextIsEs()) return "#version 330 core\n";
  // GLSL ES accepts this version line only as a source's very first line.
  return "#version 300 es\n"
         "precision highp float;\n"
         "precision highp int;\n"
         "precision highp sampler2D;\n"
         "precision highp sampler2DShadow;\n";
}

GLenum windowCopyColourFormat() {
  if (!glContextIsEs()) return GL_RGBA8;
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  // GL_BACK can be queried only on the default framebuffer, hence binding 0.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint alphaBits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  return alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
}

}  // namespace engine
