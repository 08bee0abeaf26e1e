#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/session/LaunchOptions.h"

namespace engine {

class WindowedGame;

// The windowed game's run as steps, so that whoever owns the loop can drive
// it: the desktop's own loop (run()), or a browser's animation frames, which
// must never block. start(), then step() until it answers false, then
// finish() once.
class GameLoop {
 public:
  // What the loop's owner is told; an empty one: nobody needs to know.
  struct Handlers {
    // After each write into the data folder (WorldSettings::dataWritten).
    std::function<void()> dataWritten;
    // At the player's first press (WindowedGame::setFirstPressHandler).
    std::function<void()> firstPress;
  };

  explicit GameLoop(LaunchOptions options, Handlers handlers = {});
  ~GameLoop();
  GameLoop(const GameLoop&) = delete;
  GameLoop& operator=(const GameLoop&) = delete;

  // Opens the window and starts the session; false, logged, when either fails.
  bool start();
  // One frame, timed from the previous step, drawn and shown; logs "first
  // frame shown N ms after launch" after the first, "scene NAME started"
  // after the first frame of each scene. False once the game is to end (the
  // player quit, the screenshot was taken, a stop signal).
  bool step();
  // Ends the run: the store saved, the recording written, the window closed.
  // The process exit code.
  int finish();

  // The whole run in this thread's own loop.
  static int run(const LaunchOptions& options);

 private:
  const LaunchOptions options_;
  const Handlers handlers_;
  const std::chrono::steady_clock::time_point launched_;
  std::unique_ptr<WindowedGame> game_;
  std::uint64_t lastCounter_ = 0;
  bool firstFrameShown_ = false;
  std::string shownScene_;
};

}  // namespace engine
