/*
 * Reduces a level's side gaps to one figure, using the full reach when no side is tightest.
 */
#include "runtime/levels/LevelFigures.h"

namespace engine {

std::optional<float> LevelFigures::tightestCentimetres() const {
  if (!clearance) return std::nullopt;
  const auto side = clearance->tightest();
  return 100.0f * (side ? *clearance->sides[*side].metres : SpotClearance::kReachMetres);
}

}  // namespace engine
