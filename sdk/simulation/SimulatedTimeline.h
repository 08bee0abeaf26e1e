#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Work a simulated SDK has promised for later: the answer of a load, the end of
// its start-up. Its clock moves only by the real frame time the engine hands to
// the SDK's update(), so a test steps it exactly and a paused game (time scale 0)
// does not hold it back, as it would not hold back a real SDK.
class SimulatedTimeline {
 public:
  void schedule(double delaySeconds, std::function<void()> action);

  // Moves the clock on by `realDeltaSeconds` and runs the actions due by then,
  // earliest first (ties in the order they were scheduled). Actions scheduled
  // while these run wait for the next call. A negative or non-finite delta
  // counts as 0; the delta actually applied is returned.
  double advance(double realDeltaSeconds);

 private:
  struct Entry {
    double dueSeconds = 0.0;
    std::uint64_t order = 0;
    std::function<void()> action;
  };

  double nowSeconds_ = 0.0;
  std::uint64_t nextOrder_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace engine
