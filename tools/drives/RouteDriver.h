#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace e2e {

// A place on the route where the driver stops until the way ahead is open:
// - a moving obstacle (`animator`): its clip time (modulo `period`) runs
//   from `openFrom` to `openTo` while a car on the route can pass it;
// - a traffic crossing (`clearRadius` > 0): no object tagged "Enemy" is
//   within `clearRadius` of the crossing at `clearAt`.
struct RouteHold {
  std::size_t point = 0;
  std::string animator;
  float period = 0.0f;
  float openFrom = 0.0f;
  float openTo = 0.0f;
  engine::Vec2 clearAt{0.0f};
  float clearRadius = 0.0f;
};

// The way through one level, in ground coordinates (x, z) of the car's
// centre, from the start into the spot.
// A mission level ends when its mission completes, not by parking.
struct LevelRoute {
  int level = 0;
  std::vector<engine::Vec2> points;
  std::vector<RouteHold> holds;
  // The log line that marks the drive's end: the car stopping in the
  // parking spot, or a cut-scene that completes the level.
  std::string finish = "player triggered";
};

// Reads tests/e2e/LevelRoutes.json (written by tools/levels/generate_levels.py).
std::vector<LevelRoute> readLevelRoutes(const std::filesystem::path& file);

// Drives the player's car along a route through the input a player has: the
// "Vertical" and "Horizontal" axes of a gamepad and the space key to brake.
// It follows the route by pure pursuit at a walking pace and stops at each
// hold until the obstacle is about to open.
class RouteDriver {
 public:
  RouteDriver(engine::World& world, engine::SceneObject& car, LevelRoute route);

  // One frame of driving, then the world's step.
  void step(float frameSeconds);
  // Only the driving: the input for the coming frame, for a caller that
  // steps the world itself (through a session that records the input).
  void steer();
  std::size_t nextPoint() const { return next_; }
  bool waiting() const { return waiting_; }

 private:
  engine::Vec2 position() const;
  engine::Vec2 heading() const;
  // Where the rear axle is along the car's forward axis, metres from its centre.
  float rearAxle() const;
  float speedMetresPerSecond() const;
  engine::Vec2 lookAhead(engine::Vec2 from) const;
  std::optional<std::size_t> pendingHold() const;
  void advanceAlongRoute(engine::Vec2 at);
  bool holdHere();
  bool wayAheadOpen(const RouteHold& hold) const;
  void drive(float steering, float targetSpeed);

  engine::World& world_;
  engine::SceneObject& car_;
  LevelRoute route_;
  std::size_t next_ = 1;
  std::size_t holdsPassed_ = 0;
  bool waiting_ = false;
};

}  // namespace e2e
