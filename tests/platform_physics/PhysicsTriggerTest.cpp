/*
 * Checks which collider pairs a trigger reports, and that enters and exits stay balanced while
 * bodies move, change type, or lose colliders. Most tests share a static zone and send a
 * weightless body through it or start one inside it, then compare the events gathered by stepping
 * the scene. The pairing rules they fix are that a trigger on a static body ignores static
 * colliders, and a trigger on a moving body ignores static solids and its own body's colliders,
 * yet still meets a static trigger. Events name colliders by user id, so a body with two colliders
 * gives two pairs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform_physics/PhysicsScene.h"

namespace engine {
namespace {

using physics_test::kGroundUserId;
using physics_test::PhysicsScene;

constexpr std::uint64_t kZoneId = 10;

// A static trigger zone 2 m wide around x = 0, floating 1 m above the ground.
class TriggerZone : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.addGround();
    // The box spans x from -1 to 1 and y from 0.5 to 2.5, so gliders at y = 1.5 cross its middle
    // and stay clear of the ground.
    const BodyId zoneBody = scene.addBody(BodyType::Static, {0.0f, 1.5f, 0.0f});
    zone = scene.addBox(zoneBody, glm::vec3(1.0f), kZoneId, true);
  }

  // A body gliding along x through the zone, at zone height, without gravity.
  BodyId addGlider(BodyType type, float startX) { return scene.addBody(type, {startX, 1.5f, 0.0f}, 1.0f, false); }

  PhysicsScene scene;
  // Kept so that a test can switch the zone's collider off and on again.
  ColliderId zone;
};

struct Mover {
  std::string name;
  BodyType type;
  // Extra colliders on the mover besides its 0.3 m sphere (user id 20).
  std::vector<std::uint64_t> extraBoxIds;
  friend void PrintTo(const Mover& mover, std::ostream* os) { *os << mover.name; }
};

// Runs the same crossing for bodies driven in different ways: a dynamic one coasts on its starting
// velocity, a kinematic one is given a new target before each step.
class TriggerPassThrough : public TriggerZone, public ::testing::WithParamInterface<Mover> {};

TEST_P(TriggerPassThrough, EntersAndExitsOncePerColliderPair) {
  const Mover& mover = GetParam();
  const BodyId body = addGlider(mover.type, -4.0f);
  scene.addSphere(body, 0.3f, 20);
  // The 0.3 m offset along z sets the box beside the sphere's centre, so both colliders cross the
  // zone on the same trip.
  for (std::uint64_t id : mover.extraBoxIds) scene.addBox(body, glm::vec3(0.2f), id, false, {0.0f, 0.0f, 0.3f});
  const float speed = 4.0f;
  if (mover.type == BodyType::Dynamic) scene.world.setLinearVelocity(body, {speed, 0.0f, 0.0f});

  // 100 steps of 0.02 s at 4 m/s cover 8 m, from x = -4 to x = 4. The sphere touches the zone
  // while its centre is between about -1.3 and 1.3, so the run holds both the enter and the exit.
  for (int i = 1; i <= 100; ++i) {
    if (mover.type == BodyType::Kinematic) {
      // The target is worked out from the step number rather than added up, so rounding does not
      // build up: i = 1 gives -3.92 and i = 100 gives 4.
      const float x = -4.0f + speed * physics_test::kStepSeconds * static_cast<float>(i);
      scene.world.moveKinematic(body, {x, 1.5f, 0.0f}, glm::quat(1, 0, 0, 0));
    }
    scene.step();
  }

  ASSERT_GT(scene.world.position(body).x, 3.0f) << "passed all the way through";
  std::vector<TriggerEnter> expectedEnters{{kZoneId, 20}};
  std::vector<TriggerExit> expectedExits{{kZoneId, 20}};
  for (std::uint64_t id : mover.extraBoxIds) {
    expectedEnters.push_back({kZoneId, id});
    expectedExits.push_back({kZoneId, id});
  }
  std::vector<TriggerEnter> enters = scene.eventsOf<TriggerEnter>();
  std::vector<TriggerExit> exits = scene.eventsOf<TriggerExit>();
  // Colliders of one body may enter or leave in the same step in either order, so both lists are
  // sorted by user id to match the expected ones, which are built in rising order.
  auto byOther = [](const auto& a, const auto& b) { return a.otherUserId < b.otherUserId; };
  std::sort(enters.begin(), enters.end(), byOther);
  std::sort(exits.begin(), exits.end(), byOther);
  EXPECT_EQ(enters, expectedEnters);
  EXPECT_EQ(exits, expectedExits);
  // Every exit comes after its enter.
  ASSERT_FALSE(scene.events.empty());
  EXPECT_TRUE(std::holds_alternative<TriggerEnter>(scene.events.front()));
  EXPECT_TRUE(std::holds_alternative<TriggerExit>(scene.events.back()));
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerPassThrough,
                         ::testing::Values(Mover{"DynamicSphere", BodyType::Dynamic, {}},
                                           Mover{"KinematicSphere", BodyType::Kinematic, {}},
                                           Mover{"DynamicCompound", BodyType::Dynamic, {21}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TriggerZone, ATriggerOnAMovingBodyMeetsAStaticTrigger) {
  const BodyId body = addGlider(BodyType::Dynamic, -4.0f);
  scene.addSphere(body, 0.3f, 30, true);
  scene.world.setLinearVelocity(body, {4.0f, 0.0f, 0.0f});

  // One second at 4 m/s brings the body from x = -4 to the middle of the zone, so it has entered
  // and not yet left.
  scene.stepSeconds(1.0f);

  ASSERT_EQ(scene.eventsOf<TriggerEnter>().size(), 1u);
  const TriggerEnter enter = scene.eventsOf<TriggerEnter>().front();
  // Both colliders are triggers, so either may be named as the trigger; comparing the smaller and
  // the larger id accepts both orders.
  EXPECT_EQ(std::minmax(enter.triggerUserId, enter.otherUserId), std::minmax(kZoneId, std::uint64_t{30}));
}

TEST_F(TriggerZone, StaticThingsInsideAStaticTriggerReportNothing) {
  // The crate spans y from 0.5 to 1.5 and lies wholly within the zone, so the silence comes from
  // both bodies being static and not from a lack of overlap.
  const BodyId crate = scene.addBody(BodyType::Static, {0.0f, 1.0f, 0.0f});
  scene.addBox(crate, glm::vec3(0.5f), 40);

  scene.stepSeconds(1.0f);

  EXPECT_TRUE(scene.events.empty());
}

TEST_F(TriggerZone, RemovingOrDisablingEndsTheOverlap) {
  const BodyId body = addGlider(BodyType::Dynamic, 0.0f);
  const ColliderId ball = scene.addSphere(body, 0.3f, 20);
  scene.step();
  ASSERT_EQ(scene.eventsOf<TriggerEnter>().size(), 1u);

  scene.world.setColliderEnabled(zone, false);
  // Collects without stepping: the exit must already be queued by the call that disabled the
  // collider.
  scene.collect();
  EXPECT_EQ(scene.eventsOf<TriggerExit>().size(), 1u) << "reported at once, not after the next step";
  scene.stepSeconds(0.2f);
  EXPECT_EQ(scene.eventsOf<TriggerEnter>().size(), 1u) << "a disabled trigger sees nothing";

  // Switching the zone back on while the ball is still inside counts as a fresh enter, which the
  // next step reports. Removing the ball then ends that second overlap, so the totals are two
  // enters and two exits.
  scene.world.setColliderEnabled(zone, true);
  scene.step();
  scene.world.removeCollider(ball);
  scene.stepSeconds(0.2f);

  const std::vector<TriggerEnter> enters{{kZoneId, 20}, {kZoneId, 20}};
  const std::vector<TriggerExit> exits{{kZoneId, 20}, {kZoneId, 20}};
  EXPECT_EQ(scene.eventsOf<TriggerEnter>(), enters);
  EXPECT_EQ(scene.eventsOf<TriggerExit>(), exits);
}

TEST_F(TriggerZone, DisablingOneColliderOfACompoundExitsOnlyItsPair) {
  const BodyId body = addGlider(BodyType::Dynamic, 0.0f);
  // The two boxes span x from -0.5 to -0.1 and from 0.1 to 0.5, so both lie inside the zone from
  // the first step.
  const ColliderId first = scene.addBox(body, glm::vec3(0.2f), 20, false, {-0.3f, 0.0f, 0.0f});
  scene.addBox(body, glm::vec3(0.2f), 21, false, {0.3f, 0.0f, 0.0f});
  scene.step();
  ASSERT_EQ(scene.eventsOf<TriggerEnter>().size(), 2u);

  // The compound's remaining child takes the removed one's index.
  scene.world.setColliderEnabled(first, false);
  // Stepping on after the change shows that box 21, which never left, gets neither an exit nor a
  // second enter.
  scene.stepSeconds(0.2f);
  EXPECT_EQ(scene.eventsOf<TriggerExit>(), (std::vector<TriggerExit>{{kZoneId, 20}}));

  scene.world.setColliderEnabled(first, true);
  scene.stepSeconds(0.2f);
  const std::vector<TriggerEnter> enters = scene.eventsOf<TriggerEnter>();
  // Two enters from the first step plus one for box 20 coming back.
  ASSERT_EQ(enters.size(), 3u);
  EXPECT_EQ(enters.back(), (TriggerEnter{kZoneId, 20}));
  EXPECT_EQ(scene.eventsOf<TriggerExit>().size(), 1u);
}

TEST_F(TriggerZone, RemovingTheBodyExitsItsPairs) {
  const BodyId body = addGlider(BodyType::Dynamic, 0.0f);
  scene.addSphere(body, 0.3f, 20);
  scene.step();

  scene.world.removeBody(body);
  scene.step();

  // The exit still carries user id 20 although the body and its collider are gone by the time it
  // is read.
  EXPECT_EQ(scene.eventsOf<TriggerExit>(), (std::vector<TriggerExit>{{kZoneId, 20}}));
}

TEST_F(TriggerZone, TurningKinematicInsideTheZoneSendsNoNewEvents) {
  // The game freezes the car in the parking zone by making it kinematic.
  const BodyId body = addGlider(BodyType::Dynamic, 0.0f);
  scene.addSphere(body, 0.3f, 20);
  scene.step();

  // A change of body type must leave running overlaps alone. The zone still holds the body
  // throughout, so the single enter from the first step stays the only event for the pair.
  scene.world.setBodyType(body, BodyType::Kinematic);
  scene.stepSeconds(0.5f);
  scene.world.setBodyType(body, BodyType::Dynamic);
  scene.stepSeconds(0.1f);

  EXPECT_EQ(scene.eventsOf<TriggerEnter>().size(), 1u);
  EXPECT_TRUE(scene.eventsOf<TriggerExit>().empty());
}

struct Wall {
  std::string name;
  BodyType type;
  friend void PrintTo(const Wall& wall, std::ostream* os) { *os << wall.name; }
};

class TriggerOnACar : public ::testing::TestWithParam<Wall> {};

TEST_P(TriggerOnACar, PushesNothingAndIsNotStopped) {
  PhysicsScene scene;
  // Neither body has gravity and nothing lies under them, so any change in the car's speed or the
  // wall's place could only come from contact between the two.
  const BodyId wall = scene.addBody(GetParam().type, {0.0f, 0.0f, 5.0f}, 10.0f, false);
  scene.addBox(wall, {2.0f, 1.0f, 0.2f}, 50);
  const BodyId car = scene.addBody(BodyType::Dynamic, {0.0f, 0.0f, 0.0f}, 1000.0f, false);
  scene.addBox(car, {0.8f, 0.5f, 1.0f}, 51);
  // A sensor reaching 3 m ahead of the car's solid box.
  scene.addBox(car, {0.5f, 0.5f, 1.5f}, 52, true, {0.0f, 0.0f, 2.5f});
  // At 1 m/s the sensor's far end moves from z = 4.0 to 5.2 and passes the wall's front face at
  // 4.8 after 0.8 s, while the front of the solid box only gets from 1.0 to 2.2.
  scene.world.setLinearVelocity(car, {0.0f, 0.0f, 1.0f});

  // After 1.2 s the sensor is 0.8 m into the wall; the solid box is 2.6 m short.
  scene.stepSeconds(1.2f);

  EXPECT_NEAR(scene.world.linearVelocity(car).z, 1.0f, 1e-5f);
  // Exact equality is meant: a wall that no force acts on must not move at all, even when it is a
  // dynamic body of 10 kg.
  EXPECT_EQ(scene.world.position(wall), glm::vec3(0.0f, 0.0f, 5.0f));
  EXPECT_TRUE(scene.eventsOf<CollisionBegin>().empty());
  const std::vector<TriggerEnter> expected =
      GetParam().type == BodyType::Static ? std::vector<TriggerEnter>{} : std::vector<TriggerEnter>{{52, 50}};
  EXPECT_EQ(scene.eventsOf<TriggerEnter>(), expected) << "never its own chassis; a static wall is not reported";
}

INSTANTIATE_TEST_SUITE_P(Walls, TriggerOnACar,
                         ::testing::Values(Wall{"Static", BodyType::Static}, Wall{"Dynamic", BodyType::Dynamic}),
                         [](const auto& info) { return info.param.name; });

TEST(TriggerOnABody, DoesNotPairWithTheStaticGround) {
  PhysicsScene scene;
  scene.addGround();
  const BodyId body = scene.addBody(BodyType::Dynamic, {0.0f, 0.5f, 0.0f});
  scene.addBox(body, glm::vec3(0.5f), 20);
  // The trigger reaches from y = -0.5 to 1.5, half a metre into the ground, and also encloses the
  // body's own solid box; neither may be reported.
  scene.addBox(body, glm::vec3(1.0f), 21, true);

  scene.stepSeconds(1.0f);

  EXPECT_TRUE(scene.eventsOf<TriggerEnter>().empty());
  EXPECT_EQ(scene.eventsOf<CollisionBegin>().size(), 1u) << "the solid box still touches the ground";
}

}  // namespace
}  // namespace engine
