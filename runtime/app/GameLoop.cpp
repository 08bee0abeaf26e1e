/*
 * Runs a windowed game from launch to exit code, one frame per call, so the caller can own the
 * loop. A successful start() leaves the game in place for step() and finish(), which use it
 * directly and so must not follow a failed one. Each step() measures its frame time from the
 * counter value the previous call left.
 */
#include "runtime/app/GameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "runtime/app/WindowedGame.h"
#include "runtime/session/GameSession.h"

namespace engine {

namespace {
// A frame longer than this (a stall, a breakpoint, a browser tab in the
// background) counts as this long, so the game does not leap ahead.
constexpr float kLongestFrameSeconds = 0.1f;
}  // namespace

GameLoop::GameLoop(LaunchOptions options, Handlers handlers)
    : options_(std::move(options)), handlers_(std::move(handlers)), launched_(std::chrono::steady_clock::now()) {}

GameLoop::~GameLoop() = default;

bool GameLoop::start() {
  try {
    game_ = std::make_unique<WindowedGame>(options_);
  } catch (const std::exception& e) {
    Log::shared().error(std::string("the window cannot be opened: ") + e.what());
    return false;
  }
  // Both handlers go in before the game starts, so they are already set for whatever happens
  // during start-up.
  game_->session().setDataWrittenHandler(handlers_.dataWritten);
  game_->setFirstPressHandler(handlers_.firstPress);
  std::string error;
  if (!game_->start(error)) {
    Log::shared().error(error);
    game_.reset();
    return false;
  }
  // Taken after start-up, so loading time does not count towards the first frame's dt.
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

bool GameLoop::step() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // After a 0.5 s stall dt is 0.1, and the other 0.4 s is dropped, not caught up later, because
  // lastCounter_ still moves to now.
  const float dt = std::min(kLongestFrameSeconds, static_cast<float>(now - lastCounter_) /
                                                      static_cast<float>(SDL_GetPerformanceFrequency()));
  lastCounter_ = now;
  if (!game_->frame(dt)) return false;
  game_->present();
  // A browser test waits on these lines.
  if (const std::string& scene = game_->session().world().activeSceneName(); scene != shownScene_) {
    shownScene_ = scene;
    Log::shared().info("scene " + scene + " started");
  }
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - launched_);
    Log::shared().info("first frame shown " + std::to_string(ms.count()) + " ms after launch");
  }
  return true;
}

int GameLoop::finish() {
  GameSession& session = game_->session();
  // A nonzero session code wins over the game's own; both are read before reset() destroys the
  // game.
  const int sessionCode = session.exitCode(session.finish());
  const int code = sessionCode != 0 ? sessionCode : game_->exitCode();
  game_.reset();
  return code;
}

int GameLoop::run(const LaunchOptions& options) {
  GameLoop loop(options);
  if (!loop.start()) return 1;
  try {
    while (loop.step()) {
    }
  } catch (const std::exception& e) {
    Log::shared().error(std::string("the game stopped: ") + e.what());
    return 1;
  }
  return loop.finish();
}

}  // namespace engine
