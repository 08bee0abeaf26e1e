#pragma once

#include "Assets/Scripts/scenery/LotPieceFaults.h"
#include "platform/math/Math.h"

namespace engine {
class SceneObject;
}

// The ground a level's pieces cover, seen from above: a rectangle in world
// x and z, metres.
struct LotBounds {
  engine::Vec2 min{0.0f};
  engine::Vec2 max{0.0f};
  bool empty = true;

  // How far from the origin, along x or z, a piece may lie and still count.
  // A stray piece far away would stretch the lot, and everything laid out
  // round it, without bound.
  static constexpr float kReachMetres = 1000.0f;

  // Everything the group draws or collides with, and the group's own
  // objects' positions (a start point has no shape but must be on the lot),
  // within the reach; what it leaves out or finds flat goes to `faults`.
  static LotBounds of(const engine::SceneObject& group, LotPieceFaults* faults = nullptr);

  void include(engine::Vec2 point);
  LotBounds grown(float metres) const;
  engine::Vec2 centre() const { return (min + max) * 0.5f; }
  engine::Vec2 size() const { return max - min; }
};
