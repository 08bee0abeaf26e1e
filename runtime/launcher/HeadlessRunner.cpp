#include "runtime/launcher/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "platform/log/Log.h"
#include "runtime/session/GameSession.h"

namespace engine {

std::string HeadlessRunner::closingLine(double elapsedSeconds, const std::string& sceneName) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", elapsedSeconds);
  return std::string("headless run ended after ") + seconds + " s in scene " + sceneName;
}

int HeadlessRunner::run(const LaunchOptions& options) {
  GameSession session;
  std::string error;
  if (!session.start(options, nullptr, error)) {
    Log::shared().error(error);
    return 1;
  }
  const auto frames = static_cast<long>(std::ceil(options.seconds / options.frameSeconds - 1e-6));
  for (long i = 0; i < frames && !session.quitRequested(); ++i) {
    session.frame(static_cast<float>(options.frameSeconds));
  }
  session.finish();
  Log::shared().info(closingLine(session.elapsedSeconds(), session.world().activeSceneName()));
  return 0;
}

}  // namespace engine
