#pragma once

#include "runtime/session/LaunchOptions.h"

namespace engine {

// Plays the game without a window: a fixed frame time for a number of
// seconds, the log printed as it goes. Returns the process exit code.
class HeadlessRunner {
 public:
  static int run(const LaunchOptions& options);
};

}  // namespace engine
