#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine {

// The closest solid hit of one suspension ray over the objects it is shown:
// triggers, objects without contact response and the vehicle's own chassis
// are passed through. A box is met with an exact slab test. Bullet's own ray
// test on a convex shape is an iterative cast that stops up to a millimetre
// short of the face and tilts the normal off it, and it was most of the time
// a standing car spent on its rays; every other shape still goes through it.
class WheelRay {
 public:
  WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis);

  void test(const btCollisionObject& object);

  const btCollisionWorld::ClosestRayResultCallback& closest() const { return closest_; }

 private:
  bool reachesBoundsOf(const btCollisionObject& object) const;
  void hitBox(const btCollisionObject& object, const btVector3& halfExtents);

  btVector3 from_;
  btVector3 to_;
  const btCollisionObject& chassis_;
  btCollisionWorld::ClosestRayResultCallback closest_;
};

}  // namespace engine
