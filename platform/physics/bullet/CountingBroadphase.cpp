#include "platform/physics/bullet/CountingBroadphase.h"

#include "platform/physics/bullet/CollisionGroup.h"

namespace engine {

btBroadphaseProxy* CountingBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                   btDispatcher* dispatcher) {
  count(collisionFilterGroup);
  return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                       collisionFilterMask, dispatcher);
}

void CountingBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  count(proxy->m_collisionFilterGroup);
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void CountingBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                 btDispatcher* dispatcher) {
  count(proxy->m_collisionFilterGroup);
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void CountingBroadphase::count(int collisionFilterGroup) {
  if (collisionFilterGroup & CollisionGroup::StaticSolid) ++staticSolidChanges_;
}

}  // namespace engine
