#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Math.h"

namespace engine {
class Component;
class SceneObject;
class World;
}  // namespace engine

// The places of a level the player is sent to, and which of them is the one
// to reach next. Read once from the level's group (inactive parts too, since
// routes and missions show their later goals as the player goes); each
// place is held by its component's id, so a part destroyed later is skipped.
class LevelManager;

class LevelGoals {
 public:
  // Earlier kinds come first: a route or a mission step leads to the spot.
  enum class Kind { RouteCheckpoint, MissionStep, ParkingSpot };

  // Route checkpoints (destination zones tagged "Start"), mission pads,
  // cut-scene stops that wait for the player's car, and parking spots
  // (obstacle zones tagged "End") below `levelGroup`.
  static LevelGoals collect(engine::SceneObject& levelGroup);
  // The goals of the level the loader has made active; nullopt until it has.
  static std::optional<LevelGoals> ofPlayedLevel(const LevelManager* loader);

  // A place to reach, the component that marks it, and which of the
  // level's places of its kind it is (1 to `ofKind`, in the level's order).
  struct Place {
    engine::Vec3 position{0.0f};
    Kind kind = Kind::ParkingSpot;
    const engine::Component* component = nullptr;
    int number = 1;
    int ofKind = 1;
  };

  // The active place of the earliest kind that is still to be reached, the
  // nearest to `from` among several; nullopt when none is.
  std::optional<Place> currentPlace(const engine::World& world, const engine::Vec3& from) const;
  // Where that place is.
  std::optional<engine::Vec3> current(const engine::World& world, const engine::Vec3& from) const;

  bool empty() const { return goals_.empty(); }
  // Whether the level sends the player anywhere before its spot.
  bool hasSteps() const;

 private:
  struct Goal {
    std::uint64_t componentId = 0;
    Kind kind = Kind::ParkingSpot;
  };
  static bool stillToReach(const engine::Component& component);

  std::vector<Goal> goals_;
};
