#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

// How long and how winding the way through a level is, from its route:
// the car's centre on the ground (x, z) from the start into the spot, and
// for each point whether the car reaches it backwards.
struct RouteFigures {
  // A bend that turns the car at least this far counts as a direction change.
  static constexpr float kTurnDegrees = 30.0f;
  // Heading changes smaller than this at a point are a straight's rounding
  // and end a bend.
  static constexpr float kStraightDegrees = 2.0f;

  float lengthMetres = 0.0f;
  int turns = 0;        // bends of kTurnDegrees or more; an S-bend is two
  int gearChanges = 0;  // forward to reverse or back

  int directionChanges() const { return turns + gearChanges; }

  // `reverse` may be empty (every point reached forwards) or one flag per point.
  static RouteFigures of(const std::vector<Vec2>& points, const std::vector<bool>& reverse);

  // The figures of every level in a route file, by level number; empty with
  // `error` set when the file cannot be read.
  static std::map<int, RouteFigures> readFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
