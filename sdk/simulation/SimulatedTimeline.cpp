/*
 * Keeps a clock and a list of delayed actions, each stamped with a due time and a running number
 * that settles ties.
 */
#include "sdk/simulation/SimulatedTimeline.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

void SimulatedTimeline::schedule(double delaySeconds, std::function<void()> action) {
  // A negative or non-finite delay becomes 0, so the action runs at the next advance().
  const double delay = std::isfinite(delaySeconds) ? std::max(delaySeconds, 0.0) : 0.0;
  entries_.push_back({nowSeconds_ + delay, nextOrder_++, std::move(action)});
}

double SimulatedTimeline::advance(double realDeltaSeconds) {
  const double delta = std::isfinite(realDeltaSeconds) ? std::max(realDeltaSeconds, 0.0) : 0.0;
  nowSeconds_ += delta;

  const auto firstDue = std::stable_partition(entries_.begin(), entries_.end(),
                                              [&](const Entry& e) { return e.dueSeconds > nowSeconds_; });
  // Due entries leave the list before any runs, so an action can call schedule() without
  // disturbing the loop.
  std::vector<Entry> due(std::make_move_iterator(firstDue), std::make_move_iterator(entries_.end()));
  entries_.erase(firstDue, entries_.end());
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.dueSeconds != b.dueSeconds ? a.dueSeconds < b.dueSeconds : a.order < b.order;
  });
  for (Entry& entry : due) entry.action();
  return delta;
}

}  // namespace engine
