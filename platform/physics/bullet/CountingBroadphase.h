#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>

namespace engine {

// Bullet's dynamic AABB tree broadphase, counting every change to its static
// solids (one added, removed or moved): what a query found among them stays
// true until the count moves.
class CountingBroadphase : public btDbvtBroadphase {
 public:
  CountingBroadphase();

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;

  std::uint64_t staticSolidChanges() const { return staticSolidChanges_; }

 private:
  void count(int collisionFilterGroup);

  std::uint64_t staticSolidChanges_ = 0;
};

}  // namespace engine
