#include "Assets/Scripts/hud/ObstacleDistances.h"

#include <cmath>

#include "platform/bodies/Collider.h"
#include "platform/bodies/PhysicsSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
constexpr const char* kObstacleTag = "obstacle";
// cos 60 degrees: the half-angle of the sectors ahead and behind.
constexpr float kSectorCosine = 0.5f;
// Closer than this the points are one contact and give no direction.
constexpr float kTouchingMetres = 0.01f;

bool isObstacle(const engine::Collider& collider) {
  return !collider.isTrigger || collider.object().tag() == kObstacleTag;
}

void keepNearest(std::optional<float>& nearest, float distance) {
  if (!nearest || distance < *nearest) nearest = distance;
}
}  // namespace

ObstacleDistances::Reading ObstacleDistances::measure(engine::BoxCollider& body, float rangeMetres) {
  const engine::Transform& pose = body.transform();
  const engine::Vec3 centre = pose.transformPoint(body.center);
  const engine::Quat toLocal = glm::inverse(pose.rotation());
  const float halfHeight = std::abs(body.size.y * pose.lossyScale().y) * 0.5f;
  Reading reading;
  for (const engine::ColliderNearby& near : engine::PhysicsSystem::of(body.world()).collidersNear(body, rangeMetres)) {
    if (!isObstacle(*near.collider)) continue;
    const engine::Vec3 point = toLocal * (near.point - centre);
    if (point.y < -halfHeight + kFloorClearanceMetres || point.y > halfHeight) continue;
    const engine::Vec3 boxPoint = toLocal * (near.boxPoint - centre);
    const engine::Vec3 way = point - boxPoint;
    const float across = std::hypot(way.x, way.z);
    if (near.distanceMetres < kTouchingMetres || across < kTouchingMetres) {
      keepNearest(boxPoint.z >= 0.0f ? reading.front : reading.rear, near.distanceMetres);
    } else if (way.z >= kSectorCosine * across) {
      keepNearest(reading.front, near.distanceMetres);
    } else if (-way.z >= kSectorCosine * across) {
      keepNearest(reading.rear, near.distanceMetres);
    }
  }
  return reading;
}
