#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/levels/SolidBox.h"

namespace engine {

class Animator;
class Collider;
class SceneObject;
class Transform;

// One box collider of a level as the player's car meets it.
struct LevelPiece {
  enum class Kind {
    Obstacle,  // tagged "obstacle": a touch fails the level
    Solid,     // a collider that pushes the car but does not fail it
  };
  Kind kind = Kind::Obstacle;
  std::string path;
  // The level group's child the piece belongs to: the parts of one placed
  // prop share it and may overlap each other.
  std::string prop;
  // Drawn from the wall model: walls are laid end to end and meet at
  // corners, so they may cross each other.
  bool wall = false;
  const Collider* collider = nullptr;
  SolidBox box;

  // Reads `box` again from the collider, after its object has moved.
  void refresh();
};

// What a level group holds that the report measures, read while the group
// is active (so that models are placed and fitted triggers sized).
struct LevelPieces {
  // The live colliders of the group, except triggers that are not
  // obstacles (the goal, checkpoints, traffic look-ahead volumes).
  std::vector<LevelPiece> pieces;
  // The bay the level is parked in: the prop whose "End" zone completes
  // the level, found also while it is hidden (a mission shows it later).
  // Null for a level that ends some other way.
  const Transform* spot = nullptr;
  // Animators that move colliders on the physics step and have a clip to
  // play from the start: sliding barriers, boom gates.
  std::vector<Animator*> movers;

  static LevelPieces read(SceneObject& level);
};

// The box `collider` fills in the world now; a sphere or a capsule as the
// box round it, so that it is never measured smaller than it is.
SolidBox boxOf(const Collider& collider);

}  // namespace engine
