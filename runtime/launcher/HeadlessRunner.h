#pragma once

#include <string>

#include "runtime/session/LaunchOptions.h"

namespace engine {

// Plays the game without a window: a fixed frame time for a number of
// seconds, the log printed as it goes. Returns the process exit code.
class HeadlessRunner {
 public:
  static int run(const LaunchOptions& options);
  // The run's last log line, which names the scene it ended in so that a
  // script can check where a flow led: "headless run ended after 10.0 s in
  // scene MainMenu".
  static std::string closingLine(double elapsedSeconds, const std::string& sceneName);
};

}  // namespace engine
