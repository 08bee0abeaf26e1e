#include "platform/physics/bullet/CountingBroadphase.h"

#include "platform/physics/bullet/CollisionGroup.h"

namespace engine {

CountingBroadphase::CountingBroadphase() {
  // A moving proxy's box reaches a quarter of its size ahead in the way it
  // moves, so traffic going round the lot is paired again with what it nears
  // every few steps instead of every step. Pairs decide only which shapes are
  // tested, not what touches (the contacts come from the shapes); the order
  // in which they are found, and so a pile's contacts are solved, changes.
  m_prediction = 0.25f;
}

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
