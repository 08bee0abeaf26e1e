#include "Assets/Scripts/hud/ObstacleDistances.h"

#include <cmath>

#include "platform/bodies/Collider.h"
#include "platform/bodies/PhysicsSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
constexpr const char* kObstacleTag = "obstacle";
// Rounding of the contact points at the box's floor and roof.
constexpr float kHeightToleranceMetres = 0.01f;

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
// front half and -1 for the back half: what lies past the car's middle, on
// the other half's side, is left out. The test is on the way from the box to
// the obstacle, not on where along a face the nearest point falls, which is
// arbitrary between parallel faces (a wall alongside).
std::optional<float> nearestTo(engine::BoxCollider& body, const Box& car, float ahead, float rangeMetres) {
  const engine::Vec3 half{car.half.x, car.half.y, car.half.z * 0.5f};
  const engine::Vec3 centre = car.centre + car.rotation * engine::Vec3(0.0f, 0.0f, ahead * half.z);
  const engine::Quat toCar = glm::inverse(car.rotation);
  std::optional<float> nearest;
  for (const engine::ColliderNearby& near :
       engine::PhysicsSystem::of(body.world()).collidersNear(body, centre, car.rotation, half, rangeMetres)) {
    if (!isObstacle(*near.collider)) continue;
    const engine::Vec3 point = toCar * (near.point - car.centre);
    // Overlapping shapes give a point of their contact, which is on this
    // half. Otherwise: between parallel upright faces the nearest point may
    // fall at any height the two share, never under the floor nor over the roof.
    if (near.distanceMetres > 0.0f) {
      if (std::abs(point.y) > car.half.y + kHeightToleranceMetres) continue;
      // Past the middle of the car: more behind this half than beside it.
      const engine::Vec3 way = point - toCar * (near.boxPoint - car.centre);
      if (way.z * ahead < 0.0f && std::abs(way.z) > std::abs(way.x)) continue;
    }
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
