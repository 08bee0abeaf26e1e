#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// The value at `fraction` (0 to 1) of sorted, non-empty samples, nearest rank.
inline double percentile(const std::vector<double>& sorted, double fraction) {
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace bench
