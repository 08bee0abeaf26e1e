/*
 * Gathers the report's faults as text, taking the curve lines from DifficultyCurve and building
 * one line per prop overlap here. Levels must come in order with scores filled in, since the curve
 * check compares neighbours.
 */
#include "runtime/levels/LevelFaults.h"

#include <cmath>
#include <cstdio>

#include "runtime/levels/DifficultyCurve.h"

namespace engine {

namespace {

std::string propLine(int level, const PropOverlap& overlap) {
  char where[64];
  // An overlap with no time is reported as present when the level loads.
  if (overlap.atSeconds)
    std::snprintf(where, sizeof where, "%.1f s along its travel", static_cast<double>(*overlap.atSeconds));
  else
    std::snprintf(where, sizeof where, "as the level loads");
  return "level " + std::to_string(level) + ": " + overlap.first + " and " + overlap.second + " are " +
         std::to_string(std::lround(100.0f * overlap.metres)) + " cm inside each other " + where;
}

// Adds an "s" for any count but 1, so zero reads "0 curve faults".
std::string counted(std::size_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

LevelFaults LevelFaults::of(const std::vector<LevelFigures>& levels) {
  LevelFaults faults;
  faults.curve = DifficultyCurve::faults(levels);
  for (const auto& level : levels)
    for (const auto& overlap : level.overlaps) faults.props.push_back(propLine(level.level, overlap));
  return faults;
}

std::string LevelFaults::summary(std::size_t levelCount) const {
  return counted(levelCount, "level") + ": " + counted(curve.size(), "curve fault") + ", " + counted(props.size(), "prop fault");
}

}  // namespace engine
