#pragma once

#include <random>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
}

class GamePlayManager;

// Walks its object from point to point of a path: the children of `path`,
// in child order. It faces the current point and moves straight ahead at
// `speed`; on arrival (within `minDistance`) it takes the next point, a
// random one, or, walking in `reverse`, the previous one (wrapping from the
// first to the last, so a reverse walk never ends). A forward walk stops at
// the last point with `go` false and `num` 0. Other components start, stop
// and reverse it through `go` and `reverse`; a change of `reverse` applies
// once the current target is reached.
class MyWayPoint : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  std::vector<engine::SceneObject*> waypoints;  // its length is the number of random choices
  engine::SceneObject* path = nullptr;
  GamePlayManager* gpm = nullptr;
  int num = 0;               // index of the current target among the path's children
  float minDistance = 0.0f;  // arrival radius, metres
  float speed = 0.0f;        // metres per second
  bool rand = false;
  bool go = true;
  bool reverse = false;

  void start() override;
  void update() override;

  // One step towards the current point, of speed x frame time.
  void Move();

 private:
  int pointCount() const;
  void chooseNext();

  std::mt19937 random_{std::random_device{}()};
  bool reportedBadPath_ = false;
};
