/*
 * Decides from three environment variables whether a window could be shown, with the decision kept
 * apart from reading the environment.
 */
#include "runtime/launcher/DisplayCheck.h"

#include <cstdlib>

namespace engine {

namespace {

// A variable set to nothing counts as absent, like an unset one.
bool given(const char* value) { return value && *value; }

}  // namespace

std::string DisplayCheck::problem(const char* x11Display, const char* waylandDisplay, const char* videoDriver) {
  if (given(x11Display) || given(waylandDisplay) || given(videoDriver)) return {};
  return "no display: use --headless or set DISPLAY";
}

std::string DisplayCheck::problemHere() {
  return problem(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
}

}  // namespace engine
