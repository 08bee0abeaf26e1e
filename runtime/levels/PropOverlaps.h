#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/levels/LevelPieces.h"

namespace engine {

// Two pieces of a level that stand inside each other: an obstacle in an
// obstacle, or an obstacle in a solid piece.
struct PropOverlap {
  std::string first;
  std::string second;
  float metres = 0.0f;  // how deep, at the worst moment
  // Where a moving piece starts clear and runs into the other along its
  // travel: seconds into its clip. Nothing: they overlap as the level loads.
  std::optional<float> atSeconds;
};

class PropOverlaps {
 public:
  // Deeper than this is a fault: pieces placed side by side may meet by
  // a model's rounding.
  static constexpr float kToleranceMetres = 0.03f;
  // How often a moving piece is looked at along its travel.
  static constexpr float kTravelStepSeconds = 0.1f;

  // Pieces of one prop and walls among themselves are left out (they are
  // built to meet), and so are two solid pieces. Moving pieces are checked
  // where they start and along one pass of their clip; the level is put
  // back as it was.
  static std::vector<PropOverlap> find(LevelPieces& level, float toleranceMetres = kToleranceMetres);
};

}  // namespace engine
