#include "Assets/Scripts/hud/ObstacleDistances.h"

#include <cmath>

#include "platform/bodies/Collider.h"
#include "platform/bodies/PhysicsSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
constexpr const char* kObstacleTag = "obstacle";

bool isObstacle(const engine::Collider& collider) {
  return !collider.isTrigger || collider.object().tag() == kObstacleTag;
}

// The car's box as a centre, a rotation and half extents in world space.
struct Box {
  engine::Vec3 centre;
  engine::Quat rotation;
  engine::Vec3 half;
};

// The nearest obstacle to one half of the car's box. `ahead` is +1 for the
// front half and -1 for the back half: points past the middle of the car,
// on the other half's side, are left out.
std::optional<float> nearestTo(engine::BoxCollider& body, const Box& car, float ahead, float rangeMetres) {
  const engine::Vec3 half{car.half.x, car.half.y, car.half.z * 0.5f};
  const engine::Vec3 centre = car.centre + car.rotation * engine::Vec3(0.0f, 0.0f, ahead * half.z);
  const engine::Quat toCar = glm::inverse(car.rotation);
  std::optional<float> nearest;
  for (const engine::ColliderNearby& near :
       engine::PhysicsSystem::of(body.world()).collidersNear(body, centre, car.rotation, half, rangeMetres)) {
    if (!isObstacle(*near.collider)) continue;
    const engine::Vec3 point = toCar * (near.point - car.centre);
    if (point.y < -car.half.y + ObstacleDistances::kFloorClearanceMetres || point.y > car.half.y) continue;
    if (point.z * ahead < 0.0f) continue;
    if (!nearest || near.distanceMetres < *nearest) nearest = near.distanceMetres;
  }
  return nearest;
}
}  // namespace

ObstacleDistances::Reading ObstacleDistances::measure(engine::BoxCollider& body, float rangeMetres) {
  const engine::Transform& pose = body.transform();
  const Box car{pose.transformPoint(body.center), pose.rotation(), glm::abs(body.size * pose.lossyScale()) * 0.5f};
  return {nearestTo(body, car, 1.0f, rangeMetres), nearestTo(body, car, -1.0f, rangeMetres)};
}
