#include "platform/physics/bullet/StaticSweepCallback.h"

#include "platform/physics/bullet/CollisionGroup.h"

namespace engine {

StaticSweepCallback::StaticSweepCallback(const btVector3& from, const btVector3& to)
    : ClosestConvexResultCallback(from, to) {}

bool StaticSweepCallback::needsCollision(btBroadphaseProxy* proxy) const {
  if ((proxy->m_collisionFilterGroup & CollisionGroup::StaticSolid) == 0) return false;
  return static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
}

}  // namespace engine
