/*
 * Checks PhysicsWorld::collidersNear by asking what lies around a standing car. The fixture lets
 * the car settle on the ground, the tests add walls, triggers or crates at known gaps, and nearCar
 * asks with a box matching the car's body. Results are picked out by user id, so each added
 * collider needs an id that differs from the ground's and the car's. No step is run after the
 * additions, so they are measured exactly where they were put.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform_physics/PhysicsScene.h"

namespace engine {
namespace {

using physics_test::kGroundUserId;
using physics_test::PhysicsScene;
using physics_test::TestCar;

constexpr std::uint64_t kWallUserId = 7;
constexpr std::uint64_t kZoneUserId = 8;
constexpr std::uint64_t kCrateUserId = 9;

// The test car standing on the ground at the origin, facing +z; its box is
// 1.7 m wide and 3.8 m long, so its front face is at z = 1.9.
class NearbyScene : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.addGround();
    car = TestCar::onGround(scene.world);
    // onGround places the chassis 5 cm above its rest height, so these 25 steps let it drop and
    // settle before distances are measured.
    scene.stepSeconds(0.5f);
  }

  // A static wall across the road whose near face is `gap` metres from the
  // car's front (negative: behind the car's back face).
  void addWallAt(float gap, std::uint64_t userId = kWallUserId, bool trigger = false) {
    // The wall is 0.5 m thick, so its centre lies 0.25 m beyond the near face. A gap of 2 gives a
    // face at 3.9 and a centre at 4.15; a gap of -1 gives -2.9 and -3.15. A gap of 0 counts as
    // ahead.
    const float face = gap >= 0.0f ? 1.9f + gap : -1.9f + gap;
    const float centre = gap >= 0.0f ? face + 0.25f : face - 0.25f;
    const BodyId wall = scene.addBody(BodyType::Static, {0.0f, 1.0f, centre});
    scene.addBox(wall, {3.0f, 1.0f, 0.25f}, userId, trigger);
  }

  std::vector<NearbyCollider> nearCar(float range) const {
    // The 0.3 m lift is added along the world's y, which matches the body box's local offset while
    // the car stands level.
    const glm::vec3 centre = scene.world.position(car.chassis) + glm::vec3(0.0f, 0.3f, 0.0f);
    return scene.world.collidersNear(centre, scene.world.rotation(car.chassis), {0.85f, 0.6f, 1.9f}, range, car.chassis);
  }

  // Returns the first match, or null. The pointer goes into `found`, so the caller must keep that
  // vector alive while using it.
  static const NearbyCollider* withUserId(const std::vector<NearbyCollider>& found, std::uint64_t userId) {
    for (const NearbyCollider& f : found) {
      if (f.userId == userId) return &f;
    }
    return nullptr;
  }

  PhysicsScene scene;
  TestCar car;
};

struct WallCase {
  std::string name;
  // Signed metres: positive ahead of the front face, negative behind the back face.
  float gap;
};

class NearbyWall : public NearbyScene, public ::testing::WithParamInterface<WallCase> {};

TEST_P(NearbyWall, IsFoundAtItsDistanceWithPointsOnBothFaces) {
  addWallAt(GetParam().gap);
  const std::vector<NearbyCollider> found = nearCar(2.5f);
  const NearbyCollider* wall = withUserId(found, kWallUserId);
  ASSERT_NE(wall, nullptr);
  EXPECT_NEAR(wall->distanceMetres, std::abs(GetParam().gap), 0.02f);
  EXPECT_FALSE(wall->isTrigger);
  const float carFace = GetParam().gap >= 0.0f ? 1.9f : -1.9f;
  EXPECT_NEAR(wall->queryPointMetres.z - scene.world.position(car.chassis).z, carFace, 0.02f);
  // The distance is unsigned but this difference keeps the side. For the wall one metre behind,
  // the points lie at about -1.9 and -2.9, giving -1.
  EXPECT_NEAR(wall->pointMetres.z - wall->queryPointMetres.z, GetParam().gap, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Gaps, NearbyWall,
                         ::testing::Values(WallCase{"TwoMetresAhead", 2.0f}, WallCase{"JustOverABandAhead", 1.55f},
                                           WallCase{"TenCentimetresAhead", 0.1f}, WallCase{"OneMetreBehind", -1.0f},
                                           WallCase{"ThirtyCentimetresBehind", -0.3f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(NearbyScene, LeavesOutWhatIsBeyondTheRangeAndTheAskingBody) {
  // A post off the car's front corner, 2.6 m away across the diagonal.
  const BodyId post = scene.addBody(BodyType::Static, {0.85f + 1.84f + 0.1f, 1.0f, 1.9f + 1.84f + 0.1f});
  // Its near corner is 1.84 m off along x and along z, each within the 2.5 m range, but 1.84 x
  // 1.414 is about 2.6. A query that merely grew the box by the range on each axis would wrongly
  // find it.
  scene.addBox(post, {0.1f, 1.0f, 0.1f}, kWallUserId);
  const std::vector<NearbyCollider> found = nearCar(2.5f);
  EXPECT_EQ(withUserId(found, kWallUserId), nullptr) << "10 cm too far";
  EXPECT_EQ(withUserId(found, TestCar::kBodyUserId), nullptr) << "the car never finds itself";
  // The body box's underside is at 0.5 + 0.3 - 0.6 = 0.2 m, well inside the range.
  ASSERT_NE(withUserId(found, kGroundUserId), nullptr) << "the ground under the car is near; callers judge it";
}

TEST_F(NearbyScene, FindsTriggersAndMovingBodiesNearestFirst) {
  addWallAt(1.2f, kZoneUserId, true);
  // Back face, then the 0.5 m gap, then the crate's half size of 0.5, which puts its centre at z =
  // -2.9.
  const BodyId crate = scene.addBody(BodyType::Dynamic, {0.0f, 0.8f, -1.9f - 0.5f - 0.5f}, 10.0f, false);
  scene.addBox(crate, glm::vec3(0.5f), kCrateUserId);
  const std::vector<NearbyCollider> found = nearCar(2.5f);
  const NearbyCollider* zone = withUserId(found, kZoneUserId);
  const NearbyCollider* box = withUserId(found, kCrateUserId);
  ASSERT_NE(zone, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(zone->isTrigger);
  EXPECT_NEAR(zone->distanceMetres, 1.2f, 0.02f);
  EXPECT_NEAR(box->distanceMetres, 0.5f, 0.02f);
  // Compares neighbours over the whole result, ground included; equal distances may come in either
  // order.
  for (std::size_t i = 1; i < found.size(); ++i) EXPECT_LE(found[i - 1].distanceMetres, found[i].distanceMetres);
}

TEST_F(NearbyScene, AnOverlappingColliderIsNoDistanceAway) {
  const BodyId zone = scene.addBody(BodyType::Static, {0.0f, 1.0f, -1.9f});  // across the car's back face
  scene.addBox(zone, {3.0f, 1.0f, 0.25f}, kZoneUserId, true);
  const std::vector<NearbyCollider> near = nearCar(1.0f);
  const NearbyCollider* found = withUserId(near, kZoneUserId);
  ASSERT_NE(found, nullptr);
  // The zone spans z -2.15 to -1.65 and so cuts into the car's box. Overlap is reported as exactly
  // 0, not as a negative depth.
  EXPECT_EQ(found->distanceMetres, 0.0f);
}

TEST_F(NearbyScene, AnUnusableQueryIsAnErrorAndFindsNothing) {
  Log::shared().clear();
  // The first query has a box with no width, the second a range of zero; each must log one error.
  // The rotation is the identity, as glm takes w first.
  EXPECT_TRUE(scene.world.collidersNear({0, 1, 0}, {1, 0, 0, 0}, {0, 1, 1}, 2.0f).empty());
  EXPECT_TRUE(scene.world.collidersNear({0, 1, 0}, {1, 0, 0, 0}, {1, 1, 1}, 0.0f).empty());
  EXPECT_EQ(Log::shared().errorCount(), 2u);
  // Drops the two expected errors so that they do not show up in later tests that read the shared
  // log.
  Log::shared().clear();
}

}  // namespace
}  // namespace engine
