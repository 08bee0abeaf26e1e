#pragma once

#include <string>

namespace engine {

// Whether a windowed run has somewhere to show its window. Without a display
// server SDL would fall back to a driver that draws into memory, and the game
// would run unseen until killed.
struct DisplayCheck {
  // Empty when a window can be shown: there is an X11 or a Wayland display,
  // or the user chose SDL's video driver themselves. Otherwise what to do.
  static std::string problem(const char* x11Display, const char* waylandDisplay, const char* videoDriver);
  // The same for this process's environment.
  static std::string problemHere();
};

}  // namespace engine
