/*
 * Checks PhysicsWorld bodies by one pattern: make a body, give it colliders, step, then compare
 * position, velocity or the error count with a value worked out by hand. PhysicsScene supplies the
 * world with helpers for adding bodies and stepping; the refusal test uses a bare PhysicsWorld.
 * The ground's top is y = 0, so a resting body's height is the distance from its origin down to
 * its lowest point. Tests that count errors clear the shared log after their set-up, just before
 * the calls they count.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform_physics/PhysicsScene.h"

namespace engine {
namespace {

using physics_test::PhysicsScene;

struct RestingShape {
  std::string name;
  ColliderDef collider;
  // Set where the shape could topple or swing, since the rest height holds for the upright pose.
  bool rotationFrozen;
  // Height of the body's origin, not of the collider's centre; the two differ for the offset box.
  float restHeightMetres;
  friend void PrintTo(const RestingShape& param, std::ostream* os) { *os << param.name; }
};

class PhysicsBodyRests : public ::testing::TestWithParam<RestingShape> {};

TEST_P(PhysicsBodyRests, FallsAndComesToRestOnTheGround) {
  PhysicsScene scene;
  scene.addGround();
  const BodyId body = scene.addBody(BodyType::Dynamic, {0.0f, 4.0f, 0.0f});
  scene.world.setRotationFrozen(body, GetParam().rotationFrozen);
  ASSERT_FALSE(scene.world.addCollider(body, GetParam().collider).isNull());

  // Half a second of free fall is 1.23 m, so the body is near y = 2.77 and moving at about 4.9
  // m/s, well inside both limits.
  scene.stepSeconds(0.5f);
  EXPECT_LT(scene.world.position(body).y, 3.0f) << "falls under gravity";
  EXPECT_LT(scene.world.linearVelocity(body).y, -3.0f);

  scene.stepSeconds(3.0f);
  EXPECT_NEAR(scene.world.position(body).y, GetParam().restHeightMetres, 0.02f);
  EXPECT_NEAR(glm::length(scene.world.linearVelocity(body)), 0.0f, 0.02f);
}

ColliderDef sphere(float radius) {
  ColliderDef def;
  def.shape = ColliderShapeType::Sphere;
  def.sphereRadiusMetres = radius;
  return def;
}

ColliderDef capsule(float radius, float height) {
  ColliderDef def;
  def.shape = ColliderShapeType::Capsule;
  def.capsuleRadiusMetres = radius;
  def.capsuleHeightMetres = height;
  return def;
}

ColliderDef offsetBox() {
  // Hangs 1 m below the body's origin, so the origin rests 1.25 m up.
  ColliderDef def;
  // No shape is set, so this relies on a box being ColliderDef's default.
  def.boxHalfExtentsMetres = {0.25f, 0.25f, 0.25f};
  def.localPositionMetres = {0.0f, -1.0f, 0.0f};
  return def;
}

// The heights follow from the shapes: the sphere's radius 0.3, half the capsule 1.6 / 2 = 0.8, and
// 1 + 0.25 = 1.25 for the offset box. The first case uses ColliderDef as it stands, so it also
// pins the default box's half height at 0.5.
INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsBodyRests,
                         ::testing::Values(RestingShape{"Box", ColliderDef{}, false, 0.5f},
                                           RestingShape{"Sphere", sphere(0.3f), false, 0.3f},
                                           // Upright, the capsule's height is end to end.
                                           RestingShape{"UprightCapsule", capsule(0.25f, 1.6f), true, 0.8f},
                                           RestingShape{"OffsetBox", offsetBox(), true, 1.25f}),
                         [](const auto& info) { return info.param.name; });

TEST(PhysicsBody, RestsOnAStaticTriangleMesh) {
  PhysicsScene scene;
  BodyDef groundDef;
  groundDef.type = BodyType::Static;
  const BodyId ground = scene.world.addBody(groundDef);
  ColliderDef mesh;
  mesh.shape = ColliderShapeType::Mesh;
  mesh.meshVerticesMetres = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // Both triangles are wound so that (b - a) x (c - a) points up towards the ball; for 0, 2, 1 it
  // is (20, 0, 20) x (20, 0, 0) = (0, 400, 0).
  mesh.meshIndices = {0, 2, 1, 0, 3, 2};
  ASSERT_FALSE(scene.world.addCollider(ground, mesh).isNull());
  const BodyId ball = scene.addBody(BodyType::Dynamic, {0.0f, 2.0f, 0.0f});
  scene.addSphere(ball, 0.5f, 2);

  scene.stepSeconds(3.0f);

  EXPECT_NEAR(scene.world.position(ball).y, 0.5f, 0.02f);
}

class KinematicSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.addGround();
    body = scene.addBody(BodyType::Dynamic, {0.0f, 20.0f, 0.0f});
    scene.addBox(body, glm::vec3(0.5f), 2);
    // With the half second of falling, this gives the body speed along both x and y before the
    // switch, so a leftover of either would show.
    scene.world.setLinearVelocity(body, {3.0f, 0.0f, 0.0f});
    scene.stepSeconds(0.5f);
  }

  PhysicsScene scene;
  BodyId body;
};

TEST_F(KinematicSwitch, AKinematicBodyStopsWhereItIs) {
  scene.world.setBodyType(body, BodyType::Kinematic);
  const glm::vec3 frozenAt = scene.world.position(body);
  EXPECT_EQ(scene.world.bodyType(body), BodyType::Kinematic);

  scene.stepSeconds(1.0f);

  EXPECT_EQ(scene.world.position(body), frozenAt);
  EXPECT_EQ(scene.world.linearVelocity(body), glm::vec3(0.0f));
}

TEST_F(KinematicSwitch, DynamicAgainItFallsFromWhereItStopped) {
  scene.world.setBodyType(body, BodyType::Kinematic);
  const glm::vec3 frozenAt = scene.world.position(body);
  scene.stepSeconds(1.0f);

  scene.world.setBodyType(body, BodyType::Dynamic);
  scene.stepSeconds(0.5f);

  // Half a second of free fall from rest: g t^2 / 2 = 1.23 m.
  EXPECT_NEAR(scene.world.position(body).y, frozenAt.y - 1.23f, 0.1f);
  // The old 3 m/s would have carried it 1.5 m in this half second.
  EXPECT_NEAR(scene.world.position(body).x, frozenAt.x, 1e-3f) << "starts from rest, not with its old speed";
}

TEST(PhysicsBody, KinematicMovesPushWithTheirVelocity) {
  PhysicsScene scene;
  const BodyId pusher = scene.addBody(BodyType::Kinematic, {0.0f, 0.0f, 0.0f});
  scene.addBox(pusher, glm::vec3(0.5f), 2);
  const BodyId crate = scene.addBody(BodyType::Dynamic, {1.2f, 0.0f, 0.0f}, 1.0f, false);
  scene.addBox(crate, glm::vec3(0.5f), 3);

  for (int i = 1; i <= 50; ++i) {
    // The target is an absolute position, not an increment, and is given anew before each step; 50
    // x 0.04 ends at 2 m.
    scene.world.moveKinematic(pusher, {0.04f * static_cast<float>(i), 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    scene.step();
  }

  // 0.04 m per 0.02 s step.
  EXPECT_NEAR(scene.world.linearVelocity(pusher).x, 2.0f, 1e-3f);
  EXPECT_NEAR(scene.world.position(pusher).x, 2.0f, 1e-4f);
  // The pusher's face ends at 2.0 + 0.5 = 2.5, so a touching crate is centred at 3.0; the limit of
  // 2.9 allows a little overlap.
  EXPECT_GT(scene.world.position(crate).x, 2.9f) << "pushed ahead of the pusher";
}

TEST(PhysicsBody, GravityCanBeSwitchedOff) {
  PhysicsScene scene;
  // The last argument starts the body without gravity, which other tests here use to follow one
  // motion by itself.
  const BodyId body = scene.addBody(BodyType::Dynamic, {0.0f, 5.0f, 0.0f}, 1.0f, false);
  scene.addBox(body, glm::vec3(0.5f), 2);
  scene.stepSeconds(1.0f);
  EXPECT_EQ(scene.world.position(body).y, 5.0f);

  scene.world.setGravityEnabled(body, true);
  scene.stepSeconds(1.0f);
  // One second of fall from rest is about 4.9 m, which leaves the body near y = 0.1.
  EXPECT_LT(scene.world.position(body).y, 1.0f);
}

TEST(PhysicsBody, FrozenRotationIsNotTurnedByAnOffCentreHit) {
  PhysicsScene scene;
  const BodyId target = scene.addBody(BodyType::Dynamic, {0.0f, 0.0f, 0.0f}, 1.0f, false);
  scene.world.setRotationFrozen(target, true);
  scene.addBox(target, {0.2f, 2.0f, 0.2f}, 2);
  // At y = 1.5 the ball strikes the 4 m tall box well above its centre, which would spin a free
  // body. It meets the face at x = -0.2 after (3 - 0.2 - 0.3) / 10 = 0.25 s, leaving time for the
  // box to move.
  const BodyId ball = scene.addBody(BodyType::Dynamic, {-3.0f, 1.5f, 0.0f}, 5.0f, false);
  scene.addSphere(ball, 0.3f, 3);
  scene.world.setLinearVelocity(ball, {10.0f, 0.0f, 0.0f});

  scene.stepSeconds(1.0f);

  EXPECT_GT(scene.world.position(target).x, 1.0f) << "the hit moved it";
  const glm::quat turn = scene.world.rotation(target);
  // q and -q are the same rotation, so the sign of w is dropped; 1 means no turn.
  EXPECT_NEAR(std::abs(turn.w), 1.0f, 1e-6f);
  EXPECT_EQ(scene.world.angularVelocity(target), glm::vec3(0.0f));
}

TEST(PhysicsBody, TeleportsKeepVelocityAndReadBack) {
  PhysicsScene scene;
  const BodyId body = scene.addBody(BodyType::Dynamic, {0.0f, 0.0f, 0.0f}, 1.0f, false);
  scene.addBox(body, glm::vec3(0.5f), 2);
  scene.world.setLinearVelocity(body, {0.0f, 0.0f, 1.0f});
  const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

  scene.world.setTransform(body, {5.0f, 6.0f, 7.0f}, quarterTurn);
  EXPECT_EQ(scene.world.position(body), glm::vec3(5.0f, 6.0f, 7.0f));
  EXPECT_NEAR(std::abs(glm::dot(scene.world.rotation(body), quarterTurn)), 1.0f, 1e-6f);

  scene.stepSeconds(1.0f);
  // From z = 7, 1 m/s for one second gives 8. The velocity stays in world axes: turned with the
  // body, it would point along +x.
  EXPECT_NEAR(scene.world.position(body).z, 8.0f, 1e-4f);
}

TEST(PhysicsBody, RemovedBodyIsGoneAndItsIdStaysStale) {
  PhysicsScene scene;
  const BodyId first = scene.addBody(BodyType::Dynamic, {0.0f, 0.0f, 0.0f});
  scene.addBox(first, glm::vec3(0.5f), 2);
  scene.world.removeBody(first);
  // Placed away from the origin, so an old id that reached this body would read x = 3 instead of
  // 0.
  const BodyId second = scene.addBody(BodyType::Dynamic, {3.0f, 0.0f, 0.0f});
  Log::shared().clear();

  EXPECT_FALSE(scene.world.hasBody(first));
  EXPECT_TRUE(scene.world.hasBody(second));
  EXPECT_EQ(scene.world.position(first), glm::vec3(0.0f)) << "the reused slot does not answer for the old id";
  scene.world.setLinearVelocity(first, {1.0f, 0.0f, 0.0f});
  // One error comes from position and one from setLinearVelocity; hasBody answers for a stale id
  // without logging.
  EXPECT_EQ(Log::shared().errorCount(), 2u);
  EXPECT_EQ(scene.world.position(second), glm::vec3(3.0f, 0.0f, 0.0f));
}

TEST(PhysicsBody, RemovingAColliderOfACompoundKeepsTheOthers) {
  PhysicsScene scene;
  scene.addGround();
  const BodyId body = scene.addBody(BodyType::Dynamic, {0.0f, 3.0f, 0.0f});
  scene.world.setRotationFrozen(body, true);
  const ColliderId low = scene.addBox(body, glm::vec3(0.5f), 2, false, {0.0f, -1.0f, 0.0f});
  scene.addBox(body, glm::vec3(0.5f), 3);

  // With the lower box still in place the origin would come to rest 1 + 0.5 = 1.5 m up instead of
  // 0.5.
  scene.world.removeCollider(low);
  scene.stepSeconds(3.0f);

  EXPECT_NEAR(scene.world.position(body).y, 0.5f, 0.02f) << "rests on the remaining box";
}

struct BadBody {
  std::string name;
  BodyDef def;
  friend void PrintTo(const BadBody& param, std::ostream* os) { *os << param.name; }
};

class PhysicsBodyRefused : public ::testing::TestWithParam<BadBody> {};

TEST_P(PhysicsBodyRefused, WithAnErrorLine) {
  PhysicsWorld world;
  Log::shared().clear();
  EXPECT_TRUE(world.addBody(GetParam().def).isNull());
  EXPECT_EQ(Log::shared().errorCount(), 1u);
}

BodyDef withMass(BodyType type, float massKg) {
  BodyDef def;
  def.type = type;
  def.massKg = massKg;
  return def;
}

BodyDef atNaN() {
  BodyDef def;
  // Ordered comparisons with NaN are false, so it takes a test for finite values to catch this
  // one.
  def.positionMetres.x = std::numeric_limits<float>::quiet_NaN();
  return def;
}

INSTANTIATE_TEST_SUITE_P(Definitions, PhysicsBodyRefused,
                         ::testing::Values(BadBody{"MasslessDynamic", withMass(BodyType::Dynamic, 0.0f)},
                                           BadBody{"NegativeKinematic", withMass(BodyType::Kinematic, -1.0f)},
                                           BadBody{"NaNPosition", atNaN()}),
                         [](const auto& info) { return info.param.name; });

TEST(PhysicsBody, StaticBodiesRefuseMotionCalls) {
  PhysicsScene scene;
  const BodyId ground = scene.addGround();
  Log::shared().clear();

  scene.world.setBodyType(ground, BodyType::Dynamic);
  scene.world.setLinearVelocity(ground, {1.0f, 0.0f, 0.0f});
  // Had the velocity been taken, 0.2 s at 1 m/s would show as 0.2 m along x.
  scene.stepSeconds(0.2f);

  EXPECT_EQ(scene.world.bodyType(ground), BodyType::Static);
  EXPECT_EQ(scene.world.position(ground), glm::vec3(0.0f, -0.5f, 0.0f));
  // One line each from setBodyType and setLinearVelocity.
  EXPECT_EQ(Log::shared().errorCount(), 2u);
}

}  // namespace
}  // namespace engine
