#pragma once

#include <functional>
#include <vector>

namespace engine {

// The events of a simulated SDK. They are queued where they arise (inside a
// load, a show, a close) and raised together from the engine's per-frame call on
// the main thread, as a real SDK delivers its callbacks: a handler never runs
// inside the call that caused it, and events that a handler causes are raised
// on the next frame rather than in the middle of the current batch.
class MainThreadEventQueue {
 public:
  void post(std::function<void()> raise);
  void raiseAll();

 private:
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
