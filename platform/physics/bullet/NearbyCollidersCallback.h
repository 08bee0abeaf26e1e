#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

#include "platform/physics/defs/NearbyCollider.h"

namespace engine {

class PhysicsBody;

// The nearest point pair of every collider within a range of a query
// object that is not in the world: solids and triggers alike, except those
// of one body the caller names (the querying car's own). The broadphase
// gives the candidates whose bounds come within the range; each is then
// measured by Bullet's closest-points test.
class NearbyCollidersCallback : public btCollisionWorld::ContactResultCallback {
 public:
  NearbyCollidersCallback(const btCollisionObject& query, float rangeMetres, const PhysicsBody* ignored);

  // One entry per collider, nearest first.
  static std::vector<NearbyCollider> find(btCollisionWorld& world, btCollisionObject& query, float rangeMetres,
                                          const PhysicsBody* ignored);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int partId0, int index0,
                           const btCollisionObjectWrapper* wrap1, int partId1, int index1) override;

 private:
  bool wanted(const btCollisionObject& object) const;

  const btCollisionObject& query_;
  const PhysicsBody* ignored_;
  std::vector<NearbyCollider> found_;
};

}  // namespace engine
