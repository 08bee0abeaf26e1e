#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/CollisionFilter.h"
#include "platform/physics/bullet/CountingBroadphase.h"

namespace engine {

// The Bullet objects behind one physics world, built and torn down in the
// order Bullet needs.
class BulletWorld {
 public:
  explicit BulletWorld(const btVector3& gravity);

  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& world() { return world_; }
  const btDiscreteDynamicsWorld& world() const { return world_; }
  CountingBroadphase& broadphase() { return broadphase_; }

  // Finds the contacts again on the poses a step ended with. Only the
  // dynamic bodies have moved since the step found its own (static,
  // kinematic and trigger objects stay put through a step, and no solver
  // touches their pairs), so pairs of two such objects keep what they hold.
  void findContactsAtStepEnd();

 private:
  // Bullet's default pools hold 4,096 contact manifolds and as many collision
  // algorithms (3.6 MB) up front; a level's overlapping pairs are far fewer,
  // and past its pool Bullet takes each further one from the heap.
  static btDefaultCollisionConstructionInfo poolSizes();

  btDefaultCollisionConfiguration configuration_{poolSizes()};
  btCollisionDispatcher dispatcher_{&configuration_};
  CountingBroadphase broadphase_;
  CollisionFilter filter_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

}  // namespace engine
