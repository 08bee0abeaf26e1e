#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "tools/soak/AdFaultPlan.h"
#include "tools/soak/MemoryTrend.h"
#include "tools/soak/RewardLedger.h"
#include "tools/soak/SoakOptions.h"

namespace engine {
class GameSession;
}  // namespace engine

namespace soak {

// Plays the runs of one soak process in one game session, in a data folder of
// its own, and checks after each run that no rewarded request was granted
// twice and that memory is not growing. Prints one progress line per run and
// a summary line; a failure prints what failed and the command that repeats it.
class SoakRunner {
 public:
  explicit SoakRunner(SoakOptions options);
  ~SoakRunner();
  SoakRunner(const SoakRunner&) = delete;
  SoakRunner& operator=(const SoakRunner&) = delete;

  // The process exit code: 0 passed, 1 a fault was found, 2 the game could
  // not start, 130 stopped by an interrupt or a termination.
  int run(std::ostream& out);

 private:
  struct Totals {
    long frames = 0;
    int clicks = 0;
    int adsClosed = 0;
  };

  // The data folder, the drawn SDK settings and the session; false after
  // saying why it could not start.
  bool start(engine::GameSession& session, std::ostream& out);
  // One level run; the fault it found, or empty.
  std::string playRun(engine::GameSession& session, int run, int level, std::uint64_t seed);
  int fail(std::ostream& out, int run, int level, const std::string& fault);

  SoakOptions options_;
  AdFaultPlan plan_;
  std::filesystem::path dataDir_;
  // Declared before the session's objects can hold its callbacks.
  RewardLedger ledger_;
  MemoryTrend memory_;
  Totals totals_;
  int runClicks_ = 0;
};

}  // namespace soak
