#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

namespace engine {

// The nearest point pair of every collision shape within a range of a
// query object that is not in the world: solids and triggers alike, except
// the objects whose user pointer is the one the caller names (the querying
// body's own). The broadphase gives the candidates whose bounds come within
// the range; each is then measured by Bullet's closest-points test.
class NearbyCollidersCallback : public btCollisionWorld::ContactResultCallback {
 public:
  struct Found {
    const btCollisionObject* object = nullptr;
    int childIndex = -1;  // the child of a compound shape
    btVector3 pointOnObject;
    btVector3 pointOnQuery;
    float distanceMetres = 0.0f;
  };

  // One entry per shape (object and child), in no particular order.
  static std::vector<Found> find(btCollisionWorld& world, btCollisionObject& query, float rangeMetres,
                                 const void* ignoredUserPointer);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int partId0, int index0,
                           const btCollisionObjectWrapper* wrap1, int partId1, int index1) override;

 private:
  NearbyCollidersCallback(const btCollisionObject& query, float rangeMetres, const void* ignoredUserPointer);
  bool wanted(const btCollisionObject& object) const;

  const btCollisionObject& query_;
  const void* ignored_;
  std::vector<Found> found_;
};

}  // namespace engine
