/*
 * Starts a GameSession without a window, steps it by a fixed frame time and turns its end into the
 * exit code. The end of a level is noticed through the shared log: the count of its closing lines
 * before the first frame is compared with the count after each one.
 */
#include "runtime/launcher/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "platform/log/Log.h"
#include "runtime/session/GameSession.h"

namespace engine {

namespace {
// The game's own lines for the end of a level.
constexpr const char* kLevelCompleteLine = "Level Complete";
constexpr const char* kLevelFailLine = "Game Over";

// Relies on the game logging exactly these texts; if they were reworded there, --until-level-end
// would run its full time.
std::size_t levelEndsLogged() {
  const Log& log = Log::shared();
  return log.count(kLevelCompleteLine) + log.count(kLevelFailLine);
}

// Where the player's car stands and which input came last: what a replay
// that went wrong needs to say.
void logWhereTheRunEnded(GameSession& session) {
  if (const SceneObject* car = session.world().findWithTag("Player")) {
    const Vec3 p = car->transform().position();
    char at[96];
    std::snprintf(at, sizeof at, "player car at (%.3f, %.3f, %.3f)", p.x, p.y, p.z);
    Log::shared().info(at);
  }
  if (const InputScript* script = session.script()) {
    const InputScript::Event* last = script->lastApplied();
    Log::shared().info(last ? "last input applied: line " + std::to_string(last->line) + ": " + InputScript::formatLine(*last)
                            : std::string("last input applied: none"));
  }
}
}  // namespace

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
  // Part frames round up: 0.025 s at 0.01 s is 2.5, so 3 frames. The small subtraction keeps a
  // quotient that lands just above 600 from becoming 601.
  const auto frames = static_cast<long>(std::ceil(options.seconds / options.frameSeconds - 1e-6));
  // Taken after the start, so lines already in the log do not end the run.
  const std::size_t endsBefore = levelEndsLogged();
  for (long i = 0; i < frames && !session.quitRequested(); ++i) {
    session.frame(static_cast<float>(options.frameSeconds));
    if (options.untilLevelEnd && levelEndsLogged() > endsBefore) break;
  }
  const bool finished = session.finish();
  if (options.untilLevelEnd || session.script()) logWhereTheRunEnded(session);
  Log::shared().info(closingLine(session.elapsedSeconds(), session.world().activeSceneName()));
  return session.exitCode(finished);
}

}  // namespace engine
