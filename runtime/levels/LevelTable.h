#pragma once

#include <string>
#include <vector>

#include "runtime/levels/LevelFaults.h"
#include "runtime/levels/LevelFigures.h"

namespace engine {

// The developers' page of the level figures (Markdown): how they are
// measured and scored, a row per level, and the faults found.
class LevelTable {
 public:
  struct Notes {
    std::string plotFile;   // the chart's file name beside the page; empty: none
    bool referenceDrives = false;  // a summary of stored drives was read
    Vec3 carSizeMetres{0.0f};      // width, height, length of the car in the bays
  };
  static std::string markdown(const std::vector<LevelFigures>& levels, const LevelFaults& faults, const Notes& notes);

  // "38 (left)", "open", or "-" for a level with no bay.
  static std::string tightestCell(const LevelFigures& level);
  // "38 / 42 / 120 / open": left, right, front, back.
  static std::string sidesCell(const LevelFigures& level);
};

}  // namespace engine
