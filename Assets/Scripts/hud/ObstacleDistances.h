#pragma once

#include <optional>

namespace engine {
class BoxCollider;
}

// How far the nearest obstacle is from a car's body box, ahead and behind,
// by the physics world's nearby-collider query (nothing walks the scene).
//
// An obstacle is a solid collider other than the car's own, or a trigger
// tagged "obstacle" (the level's no-touch zones); the spot, checkpoints,
// kerb strips and other zones are not. Only what the body would run into on
// level ground counts: an obstacle whose nearest point is under the box's
// floor (the ground, a deck, a kerb stone lower than the car's floor) or
// over its roof is left out.
//
// The front reading is the distance from the box's front half, the rear
// one from its back half, each leaving out what lies more behind the car's
// middle than beside it (so a bollard ahead is no rear reading). What is beside the car counts
// for the half it is beside: a wall alongside the whole car shows on both.
class ObstacleDistances {
 public:
  struct Reading {
    std::optional<float> front;  // metres; none when nothing is in range
    std::optional<float> rear;
  };

  static Reading measure(engine::BoxCollider& body, float rangeMetres);
};
