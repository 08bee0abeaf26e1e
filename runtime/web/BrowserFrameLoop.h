#pragma once

#include <memory>

#include "runtime/app/GameLoop.h"
#include "runtime/session/LaunchOptions.h"
#include "runtime/web/PersistentFolder.h"

namespace engine {

// The game in a browser page: the page's animation frames drive GameLoop,
// as a browser must never be kept waiting. The first frames wait for the
// saved game to come out of IndexedDB; after each frame what the game wrote
// goes back to it; once the game ends its last save is flushed and the
// frames stop. The page stays as it is then (a page does not quit).
class BrowserFrameLoop {
 public:
  // Where the page's data file puts the game's Assets folder.
  static constexpr const char* kAssetFolder = "/Assets";
  // The folder the game keeps its data in, in the page's lasting storage.
  static constexpr const char* kDataFolder = "/persistent";

  // Starts the frames and returns at once; the loop lives as long as the page.
  static void start(LaunchOptions options);

 private:
  explicit BrowserFrameLoop(LaunchOptions options);
  static void onAnimationFrame(void* self);
  void frame();
  void end(int exitCode);

  enum class Phase { LoadingData, Playing, Flushing };
  Phase phase_ = Phase::LoadingData;
  PersistentFolder data_;
  GameLoop game_;
  int exitCode_ = 0;
};

}  // namespace engine
