#include "platform/physics/bullet/BulletWorld.h"

namespace engine {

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

}  // namespace engine
