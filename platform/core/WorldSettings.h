#pragma once

#include <filesystem>
#include <functional>

namespace engine {

struct WorldSettings {
  // Folder with Scenes/, Levels/ and Settings/.
  std::filesystem::path assetRoot;
  // Folder of the persistent store; empty: a fresh temporary folder that is
  // removed with the world (tests).
  std::filesystem::path dataDir;
  // Called after the world wrote into dataDir (a store save, an analytics
  // event): a browser build copies the folder to its lasting storage then.
  std::function<void()> dataWritten;
  float fixedDeltaSeconds = 0.02f;
  // Fixed steps per frame at most, so a long frame cannot stall the loop.
  int maxFixedStepsPerFrame = 8;
};

}  // namespace engine
