/*
 * Scores a level from its clearance, route and reference time, and checks a list of levels for
 * breaks in the curve. The score adds up whatever parts have figures, so a missing figure adds
 * nothing. The fault check reads scores already stored in the levels and does not compute them, so
 * they must be filled in first.
 */
#include "runtime/levels/DifficultyCurve.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace engine {

namespace {

float fraction(float value, float full) { return std::clamp(value / full, 0.0f, 1.0f); }

std::string fixed(float value, int decimals = 0) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  return text;
}

}  // namespace

float DifficultyCurve::score(const LevelFigures& level) {
  float points = 0.0f;
  // Less room gives more points: 70 cm is halfway from 120 down to 20, so it earns 25 of the 50.
  if (const auto tightest = level.tightestCentimetres())
    points += kTightnessPoints * fraction(kRoomyCentimetres - *tightest, kRoomyCentimetres - kTightCentimetres);
  if (level.route) {
    points += kRoutePoints * fraction(level.route->lengthMetres, kLongRouteMetres);
    // Two turns and one gear change weigh 4 out of 8, which gives 10 points.
    points += kChangePoints * fraction(static_cast<float>(level.route->turns + 2 * level.route->gearChanges), kManyChanges);
  }
  if (level.referenceSeconds && level.allowedSeconds > 0.0f)
    points += kTimePoints * fraction(*level.referenceSeconds, level.allowedSeconds);
  return points;
}

// Levels 46 and up rejoin the main run, so level 46 is compared with level 30 and not with 45.
DifficultyCurve::Run DifficultyCurve::runOf(int level) {
  if (level <= 5) return Run::Tutorial;
  if (level >= 31 && level <= 45) return Run::Mission;
  return Run::Main;
}

const char* DifficultyCurve::runName(Run run) {
  switch (run) {
    case Run::Tutorial: return "tutorial";
    case Run::Mission: return "mission";
    case Run::Main: break;
  }
  return "main";
}

std::vector<std::string> DifficultyCurve::faults(const std::vector<LevelFigures>& levels) {
  std::vector<std::string> lines;
  // The last level with a bay in each run, as pointers into the caller's list. A run not met yet
  // yields null, so its first level is not compared.
  std::map<Run, const LevelFigures*> previous;
  for (const LevelFigures& level : levels) {
    const std::string name = "level " + std::to_string(level.level);
    const Run run = runOf(level.level);
    // A level that ends some other way than parking has no bay to score,
    // so its score does not compare with a parking level's.
    if (const LevelFigures* before = previous[run]; level.clearance && before && level.score < before->score - kDropTolerancePoints)
      lines.push_back(name + ": score " + fixed(level.score, 1) + " is more than " + fixed(kDropTolerancePoints) +
                      " below level " + std::to_string(before->level) + "'s " + fixed(before->score, 1) + " (" +
                      runName(run) + " run)");
    // Updated even after a fault, so one drop is reported once: scores of 60, 40 and 38 give a
    // single line, for the 40.
    if (level.clearance) previous[run] = &level;
    if (level.referenceSeconds && *level.referenceSeconds > level.allowedSeconds)
      lines.push_back(name + ": the reference drive takes " + fixed(*level.referenceSeconds, 1) + " s, the time allowed is " +
                      fixed(level.allowedSeconds) + " s");
    if (level.clearance)
      for (std::size_t s = 0; s < level.clearance->sides.size(); ++s) {
        const auto& gap = level.clearance->sides[s];
        // A negative gap is the depth of the overlap, so -0.07 m is reported as 7 cm inside.
        // Merely touching, at 0, is no fault.
        if (gap.metres && *gap.metres < 0.0f)
          lines.push_back(name + ": the largest car standing in the bay is " + fixed(-100.0f * *gap.metres) + " cm inside " +
                          gap.obstacle + " (" + SpotClearance::kSideNames[s] + ")");
      }
  }
  return lines;
}

}  // namespace engine
