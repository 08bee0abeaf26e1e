#pragma once

#include <string>

namespace engine {

// The process's answer to the signals that ask it to end (SIGINT, SIGTERM,
// SIGHUP): each is noted, not obeyed on the spot, so the run stops at its
// next frame and ends through its normal finish (progress saved, analytics
// closed, the recording written). A second signal of the same kind ends the
// process at once, for a run that no longer reaches its next frame.
// SIGXFSZ is ignored: a write past the file-size limit then fails with
// EFBIG, which every writer of the game handles, instead of killing the game.
class StopSignals {
 public:
  static void install();
  // The first stop signal noted since install(), or 0.
  static int received();
  // The log line of a run that a signal stopped: "stopped by signal 15 after 3.2 s".
  static std::string stoppedLine(int signal, double elapsedSeconds);
  // The exit code of such a run, as a shell reports a process the signal ended.
  static int exitCode(int signal) { return 128 + signal; }
};

}  // namespace engine
