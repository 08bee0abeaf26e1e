#pragma once

#include <string>
#include <vector>

#include "runtime/levels/LevelFigures.h"

namespace engine {

// The difficulty score of a level and the faults of the curve the scores
// make over the levels.
class DifficultyCurve {
 public:
  // Score parts, out of 100 in all.
  static constexpr float kTightnessPoints = 50.0f;  // at kTightCentimetres or less
  static constexpr float kTightCentimetres = 20.0f;
  static constexpr float kRoomyCentimetres = 120.0f;  // no points from here on
  static constexpr float kRoutePoints = 20.0f;
  static constexpr float kLongRouteMetres = 150.0f;
  static constexpr float kChangePoints = 20.0f;
  static constexpr float kManyChanges = 8.0f;  // weighted: a change of gear counts twice
  static constexpr float kTimePoints = 10.0f;  // when the reference drive takes all the time allowed

  // A level may be this many points easier than the one before it in its
  // run before the curve counts as broken.
  static constexpr float kDropTolerancePoints = 15.0f;

  static float score(const LevelFigures& level);

  // The run a level's score is compared within: the tutorials, the mission
  // levels, and the main run that the mission levels interrupt.
  enum class Run { Tutorial, Main, Mission };
  static Run runOf(int level);
  static const char* runName(Run run);

  // One line per fault: a level much easier than the one before it in its
  // run (levels with no bay are left out of that comparison), a time allowed below the reference drive's time, a bay too tight
  // for the largest car. `levels` in level order, scores filled in.
  static std::vector<std::string> faults(const std::vector<LevelFigures>& levels);
};

}  // namespace engine
