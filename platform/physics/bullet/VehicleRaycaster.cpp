#include "platform/physics/bullet/VehicleRaycaster.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/bullet/CollisionGroup.h"
#include "platform/physics/bullet/CountingBroadphase.h"
#include "platform/physics/bullet/WheelRay.h"

namespace engine {
namespace {

// How far around the ray that filled it the box of nearby statics reaches:
// more than a car's length, so one box serves all four wheels, and the box
// is found again after a metre or two of driving.
constexpr btScalar kNearbyReachMetres = 4.0f;

class StaticSolidsCallback : public btBroadphaseAabbCallback {
 public:
  explicit StaticSolidsCallback(std::vector<const btCollisionObject*>& found) : found_(found) {}

  bool process(const btBroadphaseProxy* proxy) override {
    if (proxy->m_collisionFilterGroup & CollisionGroup::StaticSolid)
      found_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  std::vector<const btCollisionObject*>& found_;
};

}  // namespace

VehicleRaycaster::VehicleRaycaster(const btDiscreteDynamicsWorld& world, CountingBroadphase& broadphase,
                                   const btCollisionObject& chassis)
    : world_(world), broadphase_(broadphase), chassis_(chassis) {}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  if (!nearbyCover(from, to)) findNearby(from, to);
  WheelRay ray(from, to, chassis_);
  for (const btCollisionObject* object : nearbyStatics_) ray.test(*object);
  const btAlignedObjectArray<btRigidBody*>& moving = world_.getNonStaticRigidBodies();
  for (int i = 0; i < moving.size(); ++i) ray.test(*moving[i]);
  const btCollisionWorld::ClosestRayResultCallback& hit = ray.closest();
  if (!hit.hasHit()) return nullptr;
  result.m_hitPointInWorld = hit.m_hitPointWorld;
  result.m_hitNormalInWorld = hit.m_hitNormalWorld.normalized();
  result.m_distFraction = hit.m_closestHitFraction;
  // The vehicle only tests the pointer for null; it treats every ground as static.
  return const_cast<btCollisionObject*>(hit.m_collisionObject);
}

bool VehicleRaycaster::nearbyCover(const btVector3& from, const btVector3& to) const {
  if (!nearbyFound_ || broadphase_.staticSolidChanges() != nearbyAtChange_) return false;
  for (const btVector3& end : {from, to}) {
    for (int axis = 0; axis < 3; ++axis) {
      if (end[axis] < nearbyLow_[axis] || end[axis] > nearbyHigh_[axis]) return false;
    }
  }
  return true;
}

void VehicleRaycaster::findNearby(const btVector3& from, const btVector3& to) {
  const btVector3 reach(kNearbyReachMetres, kNearbyReachMetres, kNearbyReachMetres);
  nearbyLow_ = from;
  nearbyHigh_ = from;
  nearbyLow_.setMin(to);
  nearbyHigh_.setMax(to);
  nearbyLow_ -= reach;
  nearbyHigh_ += reach;
  nearbyStatics_.clear();
  StaticSolidsCallback found(nearbyStatics_);
  broadphase_.aabbTest(nearbyLow_, nearbyHigh_, found);
  nearbyAtChange_ = broadphase_.staticSolidChanges();
  nearbyFound_ = true;
}

}  // namespace engine
