#pragma once

namespace engine {

// Broadphase groups of the physics world. Dynamic and kinematic bodies share
// one group so that switching a body between the two keeps its contact
// pairs (and so sends no second enter or begin event).
//
// Triggers never pair with static solids: a trigger on a moving body would
// otherwise overlap the ground all the time, which costs a narrowphase test
// every step and reports nothing useful. Two static things never pair.
namespace CollisionGroup {
inline constexpr int StaticSolid = 1 << 0;
inline constexpr int MovingSolid = 1 << 1;
inline constexpr int StaticTrigger = 1 << 2;
inline constexpr int MovingTrigger = 1 << 3;

inline constexpr int Solid = StaticSolid | MovingSolid;

inline constexpr int group(bool isTrigger, bool isMoving) {
  if (isTrigger) return isMoving ? MovingTrigger : StaticTrigger;
  return isMoving ? MovingSolid : StaticSolid;
}

inline constexpr int mask(bool isTrigger, bool isMoving) {
  if (isTrigger) return isMoving ? MovingSolid | MovingTrigger | StaticTrigger : MovingSolid | MovingTrigger;
  return isMoving ? StaticSolid | MovingSolid | StaticTrigger | MovingTrigger : MovingSolid;
}
}  // namespace CollisionGroup

}  // namespace engine
