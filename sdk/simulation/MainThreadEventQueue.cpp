/*
 * Holds posted callbacks until raiseAll() runs them in posting order.
 */
#include "sdk/simulation/MainThreadEventQueue.h"

#include <utility>

namespace engine {

void MainThreadEventQueue::post(std::function<void()> raise) { pending_.push_back(std::move(raise)); }

void MainThreadEventQueue::raiseAll() {
  std::vector<std::function<void()>> batch;
  // A callback may post() during the loop: it fills pending_, so batch's iterators stay valid.
  batch.swap(pending_);
  for (const auto& raise : batch) raise();
}

}  // namespace engine
