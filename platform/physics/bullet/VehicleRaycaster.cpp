#include "platform/physics/bullet/VehicleRaycaster.h"

#include "platform/physics/bullet/SolidRayCallback.h"

namespace engine {

VehicleRaycaster::VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
    : world_(world), chassis_(chassis) {}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  SolidRayCallback ray(from, to, &chassis_);
  world_.rayTest(from, to, ray);
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  // The vehicle only tests the pointer for null; it treats every ground as static.
  return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace engine
