/*
 * Turns a run's time, touches and bay fit into a star count and a one-line reason. score() tests
 * the run against the tiers through meets(), while why() builds its text from the same run on its
 * own, so the two share the thresholds but no result.
 */
#include "Assets/Scripts/scoring/StarRule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kSeparator = " \u00b7 ";

std::string touchesText(int touches) {
  if (touches <= 0) return "no touch";
  return std::to_string(touches) + (touches == 1 ? " touch" : " touches");
}

// A measure past its limit, rounded but never shown at or below the limit
// (5.3 degrees against a limit of 5 reads 6, not 5).
std::string pastLimit(float value, float limit) {
  // Floor plus one is the lowest whole number above the limit; 12.4 against 5 is already past it
  // and reads 12.
  return std::to_string(std::max(std::lround(value), std::lround(std::floor(limit)) + 1));
}

}  // namespace

std::string StarRule::clock(float seconds) {
  // 102.9 seconds becomes 102 and prints as 1:42.
  const int whole = seconds > 0.0f ? static_cast<int>(std::floor(seconds)) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

bool StarRule::meets(const ParkResult& run, const StarTier& tier) const {
  // With 120 seconds allowed, a share of 0.40 asks for about 48 seconds left.
  if (run.timeLeftSeconds < tier.timeLeftShare * run.timeAllowedSeconds) return false;
  if (run.touches > tier.touches) return false;
  if (!run.bay) return true;
  return run.bay->angleDegrees <= tier.angleDegrees && run.bay->offsetMetres <= tier.offsetMetres;
}

StarScore StarRule::score(const ParkResult& run) const {
  StarScore result;
  // The strictest tier is tried first, and one star is the fallback with no limit tested.
  result.stars = meets(run, thresholds_.three) ? 3 : meets(run, thresholds_.two) ? 2 : 1;
  result.why = why(run);
  return result;
}

// The bay is named by what is off in it, so the line says what to do better.
std::string StarRule::why(const ParkResult& run) const {
  std::vector<std::string> parts{"Time " + clock(run.timeLeftSeconds) + " left", touchesText(run.touches)};
  if (run.bay) {
    // The wording is held against the three-star limits whatever the score, so a two-star run 8
    // degrees off still reads as 8 degrees off square.
    const StarTier& exact = thresholds_.three;
    const bool square = run.bay->angleDegrees <= exact.angleDegrees;
    const bool centred = run.bay->offsetMetres <= exact.offsetMetres;
    if (square && centred) parts.emplace_back("square in the bay");
    if (!square) parts.push_back(pastLimit(run.bay->angleDegrees, exact.angleDegrees) + "\u00b0 off square");
    if (!centred) parts.push_back(pastLimit(run.bay->offsetMetres * 100.0f, exact.offsetMetres * 100.0f) + " cm off centre");
  }
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : kSeparator) + part;
  return line;
}
