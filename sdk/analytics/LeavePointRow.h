#pragma once

#include <cstdint>

namespace engine {

// How many play sessions ended with this level as the last one touched: a
// session ends when no event follows for 30 minutes (or the store ends).
struct LeavePointRow {
  int level = 0;
  std::int64_t sessionsEnded = 0;
  friend bool operator==(const LeavePointRow&, const LeavePointRow&) = default;
};

}  // namespace engine
