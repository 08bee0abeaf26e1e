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
  return "#version 300 es\n"
         "precision highp float;\n"
         "precision highp int;\n"
         "precision highp sampler2D;\n"
         "precision highp sampler2DShadow;\n";
}

}  // namespace engine
