#include "platform/physics/bullet/BulletWorld.h"

namespace engine {

BulletWorld::BulletWorld(const btVector3& gravity) {
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  world_.setGravity(gravity);
  // Only awake objects move; static ones refresh their bounds when moved.
  world_.setForceUpdateAllAabbs(false);
}

}  // namespace engine
