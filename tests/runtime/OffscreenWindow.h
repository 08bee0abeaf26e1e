#pragma once

#include "runtime/window/Window.h"

#include <cstdlib>
#include <memory>

namespace engine::testing_support {

// A small window through SDL's offscreen driver (no display needed), shared
// by the tests of one suite because opening a GL context is slow.
inline std::unique_ptr<Window> openOffscreenWindow(int widthPx, int heightPx) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowSettings settings;
  settings.title = "runtime test";
  settings.widthPx = widthPx;
  settings.heightPx = heightPx;
  settings.vsync = false;
  return std::make_unique<Window>(settings);
}

}  // namespace engine::testing_support
