#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

// What one soak process plays. The seed fixes everything the process does,
// so the same options repeat a run exactly.
struct SoakOptions {
  std::uint64_t seed = 1;
  int runs = 60;
  int firstLevel = 1;
  int lastLevel = 60;
  // Real time of one level run, and of one frame.
  double runSeconds = 60.0;
  double frameSeconds = 1.0 / 60.0;
  // Runs played before memory is watched (a level's first load keeps its
  // meshes and textures); -1: one round of the levels.
  int warmUpRuns = -1;
  double memoryBoundMb = 8.0;
  std::string assetDir;
  // The game's log lines go here too when set.
  std::string logFile;
  bool help = false;

  // False with `error` for an unknown option or a value out of range.
  static bool parse(const std::vector<std::string>& args, SoakOptions& options, std::string& error);
  static std::string usage();
  // The options as a command line that repeats this process.
  std::string commandLine() const;
  int levelCount() const { return lastLevel - firstLevel + 1; }
};

}  // namespace soak
