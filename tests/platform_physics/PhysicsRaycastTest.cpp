/*
 * Fires rays into a fixed scene and checks which solid collider they meet first, how far away and
 * with what normal. RaycastScene builds the bodies in SetUp, and RaycastHits runs a table of rays
 * against them. No test steps the world, so the rays meet the bodies exactly where they were
 * placed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform_physics/PhysicsScene.h"

namespace engine {
namespace {

using physics_test::kGroundUserId;
using physics_test::PhysicsScene;

// The ground, a trigger sitting on it at x = 0, a two-box body floating at
// x = 5 (the lower box 20, the upper 21), and a static mesh ramp at x = -5.
class RaycastScene : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.addGround();
    const BodyId zone = scene.addBody(BodyType::Static, {0.0f, 1.0f, 0.0f});
    scene.addBox(zone, glm::vec3(1.0f), 10, true);
    const BodyId stack = scene.addBody(BodyType::Dynamic, {5.0f, 3.0f, 0.0f}, 1.0f, false);
    scene.addBox(stack, glm::vec3(0.5f), 20, false, {0.0f, -0.5f, 0.0f});
    scene.addBox(stack, glm::vec3(0.5f), 21, false, {0.0f, 0.5f, 0.0f});
    const BodyId ramp = scene.addBody(BodyType::Static, {-5.0f, 0.0f, 0.0f});
    ColliderDef mesh;
    mesh.shape = ColliderShapeType::Mesh;
    // In body space the quad climbs from y = 0 at x = -1 to y = 2 at x = 1, so a ray down its
    // middle meets it at y = 1.
    mesh.meshVerticesMetres = {{-1, 0, -1}, {1, 2, -1}, {1, 2, 1}, {-1, 0, 1}};
    // Both triangles are wound so that their right-hand normals point up the same way, along (-1,
    // 1, 0).
    mesh.meshIndices = {0, 2, 1, 0, 3, 2};
    mesh.userId = 30;
    scene.world.addCollider(ramp, mesh);
  }

  PhysicsScene scene;
};

struct Ray {
  std::string name;
  glm::vec3 origin;
  glm::vec3 direction;
  float maxDistance;
  // Empty when the ray must hit nothing; hitDistance is then not looked at.
  std::optional<std::uint64_t> hitUserId;
  float hitDistance;
  friend void PrintTo(const Ray& param, std::ostream* os) { *os << param.name; }
};

class RaycastHits : public RaycastScene, public ::testing::WithParamInterface<Ray> {};

TEST_P(RaycastHits, TheClosestSolidCollider) {
  const Ray& ray = GetParam();
  const std::optional<RaycastHit> hit = scene.world.raycast(ray.origin, ray.direction, ray.maxDistance);

  ASSERT_EQ(hit.has_value(), ray.hitUserId.has_value());
  if (!hit) return;
  EXPECT_EQ(hit->userId, *ray.hitUserId);
  EXPECT_NEAR(hit->distanceMetres, ray.hitDistance, 1e-3f);
  // Normalizing lets a table entry use a direction of any non-zero length: the hit distance is in
  // metres, not in multiples of the direction.
  EXPECT_NEAR(glm::length(hit->pointMetres - (ray.origin + glm::normalize(ray.direction) * ray.hitDistance)), 0.0f,
              1e-3f);
  EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-4f);
}

// The compound spans y = 2 to 4, so its top is 6 m below y = 10 and its underside 1.5 m above y =
// 0.5. TooShort ends at y = 1, inside the trigger but above the ground, so it must miss.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastHits,
    ::testing::Values(Ray{"ThroughTheTriggerToTheGround", {0, 5, 0}, {0, -1, 0}, 10.0f, kGroundUserId, 5.0f},
                      Ray{"UpperChildOfACompound", {5, 10, 0}, {0, -2, 0}, 20.0f, 21, 6.0f},
                      Ray{"LowerChildFromBelow", {5, 0.5f, 0}, {0, 1, 0}, 5.0f, 20, 1.5f},
                      Ray{"MeshRamp", {-5, 5, 0}, {0, -1, 0}, 10.0f, 30, 4.0f},
                      Ray{"TooShort", {0, 5, 0}, {0, -1, 0}, 4.0f, std::nullopt, 0.0f},
                      Ray{"IntoTheSky", {0, 5, 0}, {0, 1, 0}, 100.0f, std::nullopt, 0.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(RaycastScene, TheGroundNormalPointsUp) {
  const std::optional<RaycastHit> hit = scene.world.raycast({20, 1, 0}, {0, -1, 0}, 2.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
}

// A zero vector has no direction and NaN is no length: each call must return no hit and log one
// error.
TEST_F(RaycastScene, ADegenerateRayIsAnError) {
  Log::shared().clear();
  EXPECT_FALSE(scene.world.raycast({0, 5, 0}, {0, 0, 0}, 10.0f));
  EXPECT_FALSE(scene.world.raycast({0, 5, 0}, {0, -1, 0}, std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(Log::shared().errorCount(), 2u);
}

}  // namespace
}  // namespace engine
