#pragma once

#include "runtime/session/LaunchOptions.h"

namespace engine {

// The game in its window: devices in, one engine frame, the scene and its UI
// drawn, sound out. With a screenshot asked for, it writes the PNG at that
// time and ends. Returns the process exit code.
class WindowedGame {
 public:
  static int run(const LaunchOptions& options);
};

}  // namespace engine
