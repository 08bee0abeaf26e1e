#include "platform/physics/bullet/StaticSweepCallback.h"

#include <utility>

#include "platform/physics/bullet/CollisionGroup.h"

namespace engine {

StaticSweepCallback::StaticSweepCallback(const btVector3& from, const btVector3& to,
                                         std::function<bool(const btCollisionObject&)> countsTrigger)
    : ClosestConvexResultCallback(from, to), countsTrigger_(std::move(countsTrigger)) {}

bool StaticSweepCallback::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (proxy->m_collisionFilterGroup & CollisionGroup::StaticSolid) return object->hasContactResponse();
  return (proxy->m_collisionFilterGroup & CollisionGroup::StaticTrigger) && countsTrigger_;
}

// Bullet offers only hits closer than the best so far; a trigger the filter
// turns down leaves the best as it was.
btScalar StaticSweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
  const btCollisionObject& object = *result.m_hitCollisionObject;
  if (!object.hasContactResponse() && !countsTrigger_(object)) return m_closestHitFraction;
  return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace engine
