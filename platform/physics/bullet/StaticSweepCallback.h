#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine {

// The closest hit of a swept convex shape on static solid scenery: moving
// bodies (the cars, traffic, swinging barriers), triggers and other objects
// without contact response are passed through.
class StaticSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  StaticSweepCallback(const btVector3& from, const btVector3& to);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
};

}  // namespace engine
