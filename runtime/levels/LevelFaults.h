#pragma once

#include <string>
#include <vector>

#include "runtime/levels/LevelFigures.h"

namespace engine {

// The faults the report finds, as lines that name the level and the figures.
struct LevelFaults {
  std::vector<std::string> curve;
  std::vector<std::string> props;

  static LevelFaults of(const std::vector<LevelFigures>& levels);
  // "60 levels: 0 curve faults, 0 prop faults"
  std::string summary(std::size_t levelCount) const;
};

}  // namespace engine
