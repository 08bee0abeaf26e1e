#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine {

// The closest hit of a ray on anything solid: triggers and other objects
// without contact response are passed through, and so is one object the
// caller names (a vehicle's own chassis).
class SolidRayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignored = nullptr);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  // Which child of a compound shape the closest hit is on.
  int hitChildIndex() const { return hitChildIndex_; }

 private:
  const btCollisionObject* ignored_;
  int hitChildIndex_ = -1;
};

}  // namespace engine
