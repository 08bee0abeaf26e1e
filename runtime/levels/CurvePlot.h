#pragma once

#include <vector>

#include "runtime/image/ImageRgba.h"
#include "runtime/levels/LevelFigures.h"

namespace engine {

// The difficulty curve as a chart: a bar of each level's score (0 to 100,
// left scale) and a line of its tightest clearance (centimetres, right
// scale; an open bay at the reach), with the tutorial and mission runs
// shaded.
class CurvePlot {
 public:
  static constexpr int kWidth = 1200;
  static constexpr int kHeight = 580;

  static ImageRgba draw(const std::vector<LevelFigures>& levels);
};

}  // namespace engine
