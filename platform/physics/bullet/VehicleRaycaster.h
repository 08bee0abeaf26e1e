#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <cstdint>
#include <vector>

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace engine {

class CountingBroadphase;

// The suspension rays of one vehicle. Bullet's default raycaster hits
// trigger volumes, so a low trigger on the ground lifts the wheels and
// pushes the car sideways; this one only sees solid objects other than the
// car itself.
//
// A ray is tested against the moving bodies and the static solids near the
// car. Those are found once with a box query around the ray and kept while
// every ray stays inside that box and no static solid has come, gone or
// moved: a standing or slow car walks no tree for its four rays a step.
class VehicleRaycaster : public btVehicleRaycaster {
 public:
  VehicleRaycaster(const btDiscreteDynamicsWorld& world, CountingBroadphase& broadphase,
                   const btCollisionObject& chassis);

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  bool nearbyCover(const btVector3& from, const btVector3& to) const;
  void findNearby(const btVector3& from, const btVector3& to);

  const btDiscreteDynamicsWorld& world_;
  CountingBroadphase& broadphase_;
  const btCollisionObject& chassis_;
  std::vector<const btCollisionObject*> nearbyStatics_;
  btVector3 nearbyLow_{0, 0, 0};
  btVector3 nearbyHigh_{0, 0, 0};
  std::uint64_t nearbyAtChange_ = 0;
  bool nearbyFound_ = false;
};

}  // namespace engine
