/*
 * Steps the game through three phases, one call per browser animation frame: wait for the stored
 * data, play, then flush. The callback handed to the game marks the folder as written, and each
 * playing frame ends by trying to start a copy. Ending the game only changes the phase, so frames
 * go on until the last copy is done.
 */
#include "runtime/web/BrowserFrameLoop.h"

#include <emscripten.h>

#include <exception>
#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace engine {

namespace {
LaunchOptions withDataFolder(LaunchOptions options) {
  options.dataDir = BrowserFrameLoop::kDataFolder;
  return options;
}
}  // namespace

// data_ is declared before game_, so the folder is mounted before the game is constructed.
BrowserFrameLoop::BrowserFrameLoop(LaunchOptions options)
    : data_(kDataFolder), game_(withDataFolder(std::move(options)), [this] { data_.markWritten(); }) {}

void BrowserFrameLoop::start(LaunchOptions options) {
  auto* loop = new BrowserFrameLoop(std::move(options));  // lives as long as the page
  // 0 frames per second: the browser's animation frames.
  emscripten_set_main_loop_arg(&BrowserFrameLoop::onAnimationFrame, loop, 0, false);
}

void BrowserFrameLoop::onAnimationFrame(void* self) { static_cast<BrowserFrameLoop*>(self)->frame(); }

void BrowserFrameLoop::frame() {
  switch (phase_) {
    case Phase::LoadingData:
      if (!data_.loaded()) return;
      phase_ = Phase::Playing;
      // A failed start goes through Flushing too, so anything already written is copied first.
      if (!game_.start()) end(1);
      return;
    case Phase::Playing:
      try {
        if (!game_.step()) end(game_.finish());
      } catch (const std::exception& e) {
        Log::shared().error(std::string("the game stopped: ") + e.what());
        end(1);
      }
      data_.flushIfWritten();
      return;
    case Phase::Flushing:
      data_.flushIfWritten();
      if (!data_.flushed()) return;
      Log::shared().info("the game ended with exit code " + std::to_string(exitCode_));
      emscripten_cancel_main_loop();
      return;
  }
}

void BrowserFrameLoop::end(int exitCode) {
  exitCode_ = exitCode;
  phase_ = Phase::Flushing;
}

}  // namespace engine
