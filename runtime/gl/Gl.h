#pragma once

// The OpenGL API for every file that draws. On the desktop epoxy loads it for
// whichever context is current, desktop OpenGL 3.3 core or OpenGL ES 3.0; the
// web build has only OpenGL ES 3.0 (WebGL 2), from the browser's own headers.
// The code draws with what both have, and takes the few paths where they
// differ by the current context's kind (glContextIsEs), so a desktop ES
// context runs the browser's paths.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// Desktop-only names, used only on paths a desktop context takes.
#define GL_CLAMP_TO_BORDER 0x812D
#define GL_TEXTURE_BORDER_COLOR 0x1004
#define GL_TEXTURE_SWIZZLE_RGBA 0x8E46
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// Whether the current context is OpenGL ES (3.0 or later) rather than desktop
// OpenGL. Asked afresh each time: a process may open both kinds in turn.
bool glContextIsEs();

// The lines every shader source starts with, for the current context:
// "#version 330 core", or "#version 300 es" with the precisions ES leaves
// undeclared (high for floats, integers and every sampler type we use).
const char* glslPreamble();

// The colour format of a buffer the window's own framebuffer is copied into
// or resolved from. OpenGL ES copies and resolves only between the same
// formats, so there it follows the window's (a browser's canvas is RGB
// unless asked for alpha); desktop OpenGL converts, and gets RGBA8.
GLenum windowCopyColourFormat();

}  // namespace engine
