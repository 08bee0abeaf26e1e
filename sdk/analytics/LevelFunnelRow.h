#pragma once

#include <cstdint>

namespace engine {

// How often one level was started, completed and failed.
struct LevelFunnelRow {
  int level = 0;
  std::int64_t started = 0;
  std::int64_t completed = 0;
  std::int64_t failed = 0;

  // More runs ended than began: starts went unrecorded (events are kept
  // only once the analytics check has answered), so the row is incomplete.
  bool endsOutnumberStarts() const { return completed + failed > started; }

  friend bool operator==(const LevelFunnelRow&, const LevelFunnelRow&) = default;
};

}  // namespace engine
