#include "platform/physics/bullet/SolidRayCallback.h"

#include "platform/physics/bullet/CollisionGroup.h"

namespace engine {

SolidRayCallback::SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignored)
    : ClosestRayResultCallback(from, to), ignored_(ignored) {}

bool SolidRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
  if ((proxy->m_collisionFilterGroup & CollisionGroup::Solid) == 0) return false;
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return object != ignored_ && object->hasContactResponse();
}

btScalar SolidRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  // Bullet calls this only for hits closer than the best so far; on a
  // compound it names the child in the triangle index.
  hitChildIndex_ = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace engine
