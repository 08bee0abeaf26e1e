#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <functional>

namespace engine {

// The closest hit of a swept convex shape on static scenery: every solid
// static collider, and the static triggers that `countsTrigger` accepts.
// Moving bodies (the cars, traffic, swinging barriers) and
// other objects without contact response are passed through.
class StaticSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  StaticSweepCallback(const btVector3& from, const btVector3& to, std::function<bool(const btCollisionObject&)> countsTrigger);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

 private:
  std::function<bool(const btCollisionObject&)> countsTrigger_;
};

}  // namespace engine
