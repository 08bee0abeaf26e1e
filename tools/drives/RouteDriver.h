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
// centre, from the start into the spot. `reverse[i]` says the car reaches
// point i backwards, and such a point is where its rear axle goes, the axle
// a reversing driver steers by; where the gear changes the car stops at the
// point.
// A mission level ends when its mission completes, not by parking.
struct LevelRoute {
  int level = 0;
  std::vector<engine::Vec2> points;
  std::vector<bool> reverse;
  std::vector<RouteHold> holds;
  // The log line that marks the drive's end: the car stopping in the
  // parking spot, or a cut-scene that completes the level.
  std::string finish = "player triggered";
};

// Reads tests/e2e/LevelRoutes.json (written by tools/levels/generate_levels.py).
std::vector<LevelRoute> readLevelRoutes(const std::filesystem::path& file);

// Drives the player's car along a route through the input a player has: the
// "Vertical" and "Horizontal" axes of a gamepad and the space key to brake.
// It follows the route by pure pursuit at a walking pace, forwards or in
// reverse as each point says, and stops at each hold until the obstacle is
// about to open, and at each change of gear.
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
  // What follows the route: the car's centre, or its rear axle in reverse.
  engine::Vec2 trackedPoint() const;
  engine::Vec2 heading() const;
  // Where the rear axle is along the car's forward axis, metres from its centre.
  float rearAxle() const;
  float speedMetresPerSecond() const;
  engine::Vec2 lookAhead(engine::Vec2 from) const;
  std::optional<std::size_t> pendingHold() const;
  // The next point at or after `next_` where the car must stand still: a
  // hold not yet passed or a change of gear.
  std::optional<std::size_t> nextStop() const;
  bool reversesTo(std::size_t point) const;
  bool gearChangesAt(std::size_t point) const;
  void advanceAlongRoute(engine::Vec2 at);
  bool holdHere();
  bool wayAheadOpen(const RouteHold& hold) const;
  // The steering that brings a reversing car onto the route, from the
  // angle and distance of the look-ahead point seen from the rear axle.
  float reverseSteering(float error, float distance) const;
  // `targetSpeed` along the car's direction of travel, backwards in reverse.
  void drive(float steering, float targetSpeed, bool reverse);

  engine::World& world_;
  engine::SceneObject& car_;
  LevelRoute route_;
  std::size_t next_ = 1;
  std::size_t holdsPassed_ = 0;
  bool waiting_ = false;
};

}  // namespace e2e
