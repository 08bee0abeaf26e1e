/*
 * Reduces stop signals to one number that the run polls between frames: the handler stores it and
 * received() reads it.
 */
#include "runtime/session/StopSignals.h"

#include <csignal>
#include <cstdio>

namespace engine {

namespace {

// The handler can interrupt any code, and this is the type the language lets it write to.
volatile std::sig_atomic_t firstStopSignal = 0;

void noteStopSignal(int signal) {
  if (firstStopSignal == 0) firstStopSignal = signal;
}

}  // namespace

void StopSignals::install() {
  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);

  struct sigaction note{};
  note.sa_handler = noteStopSignal;
  sigemptyset(&note.sa_mask);
  // SA_RESTART resumes interrupted system calls where the system supports that. SA_RESETHAND
  // restores the default action after one delivery, separately for each signal.
  note.sa_flags = SA_RESTART | SA_RESETHAND;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &note, nullptr);
}

int StopSignals::received() { return firstStopSignal; }

std::string StopSignals::stoppedLine(int signal, double elapsedSeconds) {
  char line[64];
  std::snprintf(line, sizeof line, "stopped by signal %d after %.1f s", signal, elapsedSeconds);
  return line;
}

}  // namespace engine
