#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The folder where every run of the game leaves its own log file, named by its
// start time, so a player can send the log of the run that went wrong; only
// the newest few files are kept.
class RunLogFolder {
 public:
  static constexpr int kKeptRuns = 5;

  // $XDG_STATE_HOME/parking/logs, else ~/.local/state/parking/logs.
  static std::filesystem::path defaultFolder();

  // A new, empty log file for this run in `folder` (made if missing), after
  // deleting the oldest run logs beyond `keep - 1` so that `keep` remain with
  // it. Other files in the folder are left alone. Nothing, with `error`, when
  // the folder cannot be used.
  static std::optional<std::filesystem::path> startRun(const std::filesystem::path& folder, int keep,
                                                       std::string& error);
};

}  // namespace engine
