#pragma once

#include <cstdint>

namespace engine {

// How often one level was started, completed and failed.
struct LevelFunnelRow {
  int level = 0;
  std::int64_t started = 0;
  std::int64_t completed = 0;
  std::int64_t failed = 0;

  friend bool operator==(const LevelFunnelRow&, const LevelFunnelRow&) = default;
};

}  // namespace engine
