#pragma once

#include "runtime/window/Window.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine::testing_support {

// The context kind the drawing tests run on: OpenGL 3.3 core, or OpenGL ES
// 3.0 when PARKING_TEST_GL is "es" (ctest runs them both ways).
inline GlProfile testGlProfile() {
  const char* kind = std::getenv("PARKING_TEST_GL");
  return kind && std::strcmp(kind, "es") == 0 ? GlProfile::Es : GlProfile::Core;
}

// A small window through SDL's offscreen driver (no display needed), shared
// by the tests of one suite because opening a GL context is slow.
inline std::unique_ptr<Window> openOffscreenWindow(int widthPx, int heightPx, GlProfile profile = testGlProfile()) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowSettings settings;
  settings.title = "runtime test";
  settings.widthPx = widthPx;
  settings.heightPx = heightPx;
  settings.vsync = false;
  settings.glProfile = profile;
  return std::make_unique<Window>(settings);
}

}  // namespace engine::testing_support
