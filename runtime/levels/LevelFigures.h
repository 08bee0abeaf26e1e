#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/levels/PropOverlaps.h"
#include "runtime/levels/RouteFigures.h"
#include "runtime/levels/SpotClearance.h"

namespace engine {

// What the level report knows of one level.
struct LevelFigures {
  int level = 0;
  std::string kind;                          // the layout its file's history names
  std::optional<SpotClearance> clearance;    // nothing: the level has no bay to park in
  std::optional<RouteFigures> route;         // nothing: no route for it
  std::optional<float> referenceSeconds;     // the slowest stored reference drive
  float allowedSeconds = 0.0f;               // the countdown it starts from
  std::vector<PropOverlap> overlaps;
  float score = 0.0f;

  // The tightest side in centimetres; an open bay counts as the reach.
  std::optional<float> tightestCentimetres() const;
};

}  // namespace engine
