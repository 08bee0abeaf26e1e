/*
 * Works out a route's length, bends and gear changes from its points, and reads a file of routes
 * through the same calculation. Bends are counted on the way the nose points, not the way the car
 * travels, so backing straight out is a change of gear but no bend.
 */
#include "runtime/levels/RouteFigures.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// From -180 to 180, the sign telling the side: (1, 0) to (0, 1) is +90.
float signedDegrees(Vec2 from, Vec2 to) {
  return glm::degrees(std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)));
}

}  // namespace

RouteFigures RouteFigures::of(const std::vector<Vec2>& points, const std::vector<bool>& reverse) {
  RouteFigures figures;
  // Points beyond the end of `reverse` count as reached forwards.
  const auto backwards = [&](std::size_t i) { return i < reverse.size() && reverse[i]; };
  // The way the car's nose points on each leg: against the travel in reverse.
  std::vector<Vec2> headings;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec2 leg = points[i] - points[i - 1];
    const float length = glm::length(leg);
    // A repeated point has no direction, and dividing by its length would spoil the headings.
    if (length < 1e-4f) continue;
    figures.lengthMetres += length;
    headings.push_back((backwards(i) ? -leg : leg) / length);
    // The first leg has none before it, so a route that starts in reverse has not changed gear
    // yet.
    if (i >= 2 && backwards(i) != backwards(i - 1)) ++figures.gearChanges;
  }
  float bend = 0.0f;
  const auto endBend = [&] {
    if (std::abs(bend) >= kTurnDegrees) ++figures.turns;
    bend = 0.0f;
  };
  for (std::size_t i = 1; i < headings.size(); ++i) {
    const float change = signedDegrees(headings[i - 1], headings[i]);
    // Small changes in one direction add up, and a straight or a turn to the other side closes the
    // bend. Thus +50, +50, -50, -50 is a bend of 100 and one of -100, not a sum of zero.
    if (std::abs(change) < kStraightDegrees || (bend != 0.0f && (change > 0.0f) != (bend > 0.0f))) endBend();
    if (std::abs(change) >= kStraightDegrees) bend += change;
  }
  // A bend that runs to the last leg has nothing after it to close it.
  endBend();
  return figures;
}

std::map<int, RouteFigures> RouteFigures::readFile(const std::filesystem::path& file, std::string& error) {
  std::map<int, RouteFigures> figures;
  std::ifstream in(file);
  if (!in) {
    error = "cannot read the routes '" + file.string() + "'";
    return figures;
  }
  try {
    const nlohmann::json routes = nlohmann::json::parse(in);
    for (const auto& route : routes.at("levels")) {
      // A point [x, z, "reverse"] is reached backwards.
      std::vector<Vec2> points;
      std::vector<bool> reverse;
      for (const auto& p : route.at("points")) {
        points.emplace_back(p.at(0).get<float>(), p.at(1).get<float>());
        reverse.push_back(p.size() > 2 && p.at(2).get<std::string>() == "reverse");
      }
      figures[route.at("level").get<int>()] = of(points, reverse);
    }
  } catch (const nlohmann::json::exception& e) {
    error = "the routes '" + file.string() + "' are not readable: " + e.what();
    // One unreadable route drops them all, so `error` comes with an empty map.
    figures.clear();
  }
  return figures;
}

}  // namespace engine
