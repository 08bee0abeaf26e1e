/*
 * Checks when the physics world reports CollisionBegin and what the event carries. The fixture
 * lays the ground, dropCrate hangs 1 m crates above it, and stepping the scene gathers the events
 * that the tests then read by type. The expected counts rest on one rule: a pair reports when it
 * starts touching and stays silent until it has separated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform_physics/PhysicsScene.h"

namespace engine {
namespace {

using physics_test::kGroundUserId;
using physics_test::PhysicsScene;

class CollisionBeginTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.addGround(); }

  // A 1 m crate whose bottom face starts `dropMetres` above the ground.
  BodyId dropCrate(float dropMetres, std::uint64_t userId, float x = 0.0f) {
    const BodyId crate = scene.addBody(BodyType::Dynamic, {x, 0.5f + dropMetres, 0.0f});
    scene.addBox(crate, glm::vec3(0.5f), userId);
    return crate;
  }

  PhysicsScene scene;
};

TEST_F(CollisionBeginTest, OncePerTouchingPairUntilTheySeparate) {
  // The lower crate's top starts at y = 1.5 and the upper one's bottom at y = 2.0, so the lower
  // lands first, which fixes the order of the two events.
  const BodyId lower = dropCrate(0.5f, 20);
  dropCrate(2.0f, 21);

  scene.stepSeconds(3.0f);

  const std::vector<CollisionBegin> begins = scene.eventsOf<CollisionBegin>();
  ASSERT_EQ(begins.size(), 2u);
  EXPECT_EQ(begins[0].userIdA, kGroundUserId);
  EXPECT_EQ(begins[0].userIdB, 20u);
  EXPECT_EQ(begins[1].userIdA, 20u);
  EXPECT_EQ(begins[1].userIdB, 21u);
  EXPECT_NEAR(scene.world.position(lower).y, 0.5f, 0.02f) << "the stack has come to rest";
}

TEST_F(CollisionBeginTest, ATouchAfterSeparatingBeginsAgain) {
  const BodyId crate = dropCrate(0.2f, 20);
  scene.stepSeconds(1.0f);

  // Lifts the resting crate 1 m clear of the ground; the fall takes about 0.45 s, well inside the
  // 1.5 s stepped.
  scene.world.setTransform(crate, {0.0f, 1.5f, 0.0f}, glm::quat(1, 0, 0, 0));
  scene.stepSeconds(1.5f);

  EXPECT_EQ(scene.eventsOf<CollisionBegin>().size(), 2u);
}

TEST_F(CollisionBeginTest, ReportsTheImpactPointAndVelocity) {
  // A fall of 1.25 m hits at sqrt(2 g h) = 4.95 m/s.
  dropCrate(1.25f, 20, 3.0f);

  scene.stepSeconds(1.0f);

  const std::vector<CollisionBegin> begins = scene.eventsOf<CollisionBegin>();
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_NEAR(begins[0].pointMetres.y, 0.0f, 0.05f);
  // The contact may lie anywhere on the crate's bottom face, up to 0.5 m either side of x = 3.
  EXPECT_NEAR(begins[0].pointMetres.x, 3.0f, 0.51f);
  // The ground (A) relative to the crate (B) moves up into it.
  EXPECT_NEAR(begins[0].relativeVelocityMetresPerSecond.y, 4.95f, 0.25f);
  EXPECT_NEAR(begins[0].relativeVelocityMetresPerSecond.x, 0.0f, 1e-3f);
}

TEST_F(CollisionBeginTest, FreezingAResitngBodyKeepsItsContacts) {
  const BodyId crate = dropCrate(0.1f, 20);
  scene.stepSeconds(1.0f);

  scene.world.setBodyType(crate, BodyType::Kinematic);
  scene.stepSeconds(0.5f);
  scene.world.setBodyType(crate, BodyType::Dynamic);
  scene.stepSeconds(0.5f);

  EXPECT_EQ(scene.eventsOf<CollisionBegin>().size(), 1u);
}

TEST_F(CollisionBeginTest, TwoStaticBodiesNeverCollide) {
  // Centred at y = 0.5 with a half size of 1 m, the wall reaches 0.5 m into the ground, so the two
  // do overlap.
  const BodyId wall = scene.addBody(BodyType::Static, {0.0f, 0.5f, 0.0f});
  scene.addBox(wall, glm::vec3(1.0f), 20);

  scene.stepSeconds(0.5f);

  EXPECT_TRUE(scene.events.empty());
}

}  // namespace
}  // namespace engine
