/*
 * Sets up the Bullet world and adds a second contact search for the end of a step. The search
 * refreshes bounds and pairs, then dispatches them through a near callback that is swapped in only
 * for that pass.
 */
#include "platform/physics/bullet/BulletWorld.h"

namespace engine {
namespace {

void testPairsWithAMovedBody(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

btDefaultCollisionConstructionInfo BulletWorld::poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

BulletWorld::BulletWorld(const btVector3& gravity) {
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  world_.setGravity(gravity);
  // Only awake objects move; static ones refresh their bounds when moved.
  world_.setForceUpdateAllAabbs(false);
}

void BulletWorld::findContactsAtStepEnd() {
  world_.updateAabbs();
  // Pairs come from the bounds, so the bounds are refreshed first; bodies that closed in during
  // the step would otherwise be missed.
  world_.computeOverlappingPairs();
  dispatcher_.setNearCallback(testPairsWithAMovedBody);
  dispatcher_.dispatchAllCollisionPairs(broadphase_.getOverlappingPairCache(), world_.getDispatchInfo(), &dispatcher_);
  // The simulation step uses the same dispatcher, and would go on skipping kinematic and trigger
  // pairs if the default were not put back.
  dispatcher_.setNearCallback(btCollisionDispatcher::defaultNearCallback);
}

}  // namespace engine
