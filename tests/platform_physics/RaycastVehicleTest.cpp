/*
 * Drives a ray-cast car through simulated time and checks where it ends up, how fast it goes and
 * which wheels touch the ground. The Vehicle fixture puts one car on flat ground and lets it
 * settle, so its tests start from rest and only set inputs, step and measure. The tests outside
 * the fixture build their own scene, because they need triggers, movable bodies, tiles, refused
 * inputs or a removed chassis. An engine, brake or steering input stays in force from step to step
 * until it is set again, so a test sets it once and then steps for seconds.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastVehicle.h"
#include "tests/platform_physics/PhysicsScene.h"

namespace engine {
namespace {

using physics_test::PhysicsScene;
using physics_test::TestCar;

class Vehicle : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.addGround();
    car = TestCar::onGround(scene.world);
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests may
    // dereference vehicle() unchecked.
    ASSERT_NE(vehicle(), nullptr);
    // The second of settling keeps the suspension's first bounce out of what the tests measure.
    scene.stepSeconds(1.0f);
  }

  RaycastVehicle* vehicle() const { return scene.world.vehicle(car.vehicleId); }
  glm::vec3 position() const { return scene.world.position(car.chassis); }
  glm::vec3 up() const { return scene.world.rotation(car.chassis) * glm::vec3(0, 1, 0); }
  // The car faces +z when unrotated, so distance driven shows in z, sideways drift in x.
  glm::vec3 forward() const { return scene.world.rotation(car.chassis) * glm::vec3(0, 0, 1); }
  int wheelsOnGround() const {
    int count = 0;
    for (int i = 0; i < RaycastVehicle::wheelCount(); ++i) count += vehicle()->wheel(i).touchesGround ? 1 : 0;
    return count;
  }

  // Steps while checking that the car stays upright on all four wheels.
  void driveSeconds(float seconds) {
    // A failed ASSERT leaves only this function: the failure is recorded, and the calling test
    // carries on with its own checks.
    for (float t = 0.0f; t < seconds; t += physics_test::kStepSeconds) {
      scene.step();
      // up().y is the cosine of the tilt, so 0.97 allows about 14 degrees.
      ASSERT_GT(up().y, 0.97f) << "tilted at " << t << " s";
      ASSERT_EQ(wheelsOnGround(), 4) << "a wheel left the ground at " << t << " s";
    }
  }

  PhysicsScene scene;
  TestCar car;
};

TEST_F(Vehicle, SettlesOnItsSuspensionWithTheWheelsOnTheGround) {
  EXPECT_NEAR(position().y, TestCar::kRestHeightMetres, 0.03f);
  EXPECT_NEAR(vehicle()->speedKmh(), 0.0f, 0.05f);
  for (int i = 0; i < RaycastVehicle::wheelCount(); ++i) {
    const WheelPose wheel = vehicle()->wheel(i);
    EXPECT_TRUE(wheel.touchesGround);
    // A wheel resting on ground at y = 0 has its centre one radius up.
    EXPECT_NEAR(wheel.positionMetres.y, vehicle()->def().wheelRadiusMetres, 0.03f) << "wheel " << i;
  }
  EXPECT_GT(vehicle()->wheel(0).positionMetres.z, 1.0f) << "the first wheels are the front ones";
}

TEST_F(Vehicle, DrivesStraightAheadUpToItsTopSpeed) {
  vehicle()->setEngineForce(vehicle()->def().maxEngineForceNewtons);
  driveSeconds(3.0f);
  EXPECT_GT(vehicle()->speedKmh(), 15.0f);
  EXPECT_GT(position().z, 5.0f);

  driveSeconds(10.0f);
  // Full force is still applied at this point, so a speed this close to the maximum shows that the
  // vehicle holds itself to its limit.
  EXPECT_NEAR(vehicle()->speedKmh(), vehicle()->def().maxSpeedKmh, 1.0f);
  EXPECT_NEAR(position().x, 0.0f, 0.05f) << "no drift sideways";
  EXPECT_NEAR(forward().z, 1.0f, 1e-3f);
}

TEST_F(Vehicle, ReversesUpToItsReverseTopSpeed) {
  vehicle()->setEngineForce(-vehicle()->def().maxEngineForceNewtons);
  driveSeconds(8.0f);

  // The speed is signed and negative in reverse, while the limit in the definition is a positive
  // number, hence the minus.
  EXPECT_NEAR(vehicle()->speedKmh(), -vehicle()->def().maxReverseSpeedKmh, 1.0f);
  EXPECT_LT(position().z, -10.0f);
}

TEST_F(Vehicle, PositiveSteeringTurnsTowardsPlusX) {
  vehicle()->setEngineForce(2000.0f);
  vehicle()->setSteering(0.4f);
  driveSeconds(3.0f);

  EXPECT_GT(position().x, 2.0f);
  // With the car level, forward().x is the sine of the heading away from +z, so 0.5 means it
  // turned more than 30 degrees.
  EXPECT_GT(forward().x, 0.5f) << "the heading turned";
}

TEST_F(Vehicle, FullLockAtTopSpeedDoesNotTipItOver) {
  vehicle()->setEngineForce(vehicle()->def().maxEngineForceNewtons);
  driveSeconds(8.0f);
  vehicle()->setSteering(-10.0f);  // clamped to the full lock
  // The check against tipping over sits in driveSeconds, which looks at the tilt and all four
  // wheels after each step.
  driveSeconds(8.0f);

  EXPECT_GT(vehicle()->speedKmh(), 10.0f);
  EXPECT_LT(forward().z, 0.9f) << "it is turning";
}

TEST_F(Vehicle, BrakesToAStopAndHolds) {
  vehicle()->setEngineForce(vehicle()->def().maxEngineForceNewtons);
  driveSeconds(6.0f);
  ASSERT_GT(vehicle()->speedKmh(), 25.0f);

  // The engine force has to be cleared first, since it would otherwise stay on and work against
  // the brake.
  vehicle()->setEngineForce(0.0f);
  vehicle()->setBrakeForce(vehicle()->def().maxBrakeForceNewtons);
  // 8.3 m/s against 8000 N on 1200 kg: about 1.3 s.
  EXPECT_TRUE(scene.stepUntil([&] { return std::abs(vehicle()->speedKmh()) < 0.1f; }, 2.0f));
  const glm::vec3 stoppedAt = position();
  // The brake is still set, so this second shows that the car does not creep once it has stopped.
  driveSeconds(1.0f);

  EXPECT_LT(glm::length(position() - stoppedAt), 0.02f);
}

TEST_F(Vehicle, ReleasedItRollsToAStop) {
  vehicle()->setEngineForce(vehicle()->def().maxEngineForceNewtons);
  driveSeconds(2.0f);

  // No brake is set here: the car has to lose its speed by itself within the 15 s below.
  vehicle()->setEngineForce(0.0f);

  EXPECT_TRUE(scene.stepUntil([&] { return std::abs(vehicle()->speedKmh()) < 0.1f; }, 15.0f));
}

TEST_F(Vehicle, FrozenAsKinematicItStopsAndThenDrivesOn) {
  vehicle()->setEngineForce(vehicle()->def().maxEngineForceNewtons);
  driveSeconds(3.0f);

  scene.world.setBodyType(car.chassis, BodyType::Kinematic);
  const glm::vec3 frozenAt = position();
  scene.stepSeconds(1.0f);
  // Exact equality is meant: a kinematic body is not moved by forces, so the position may not
  // change at all.
  EXPECT_EQ(position(), frozenAt);
  EXPECT_EQ(vehicle()->speedKmh(), 0.0f);

  scene.world.setBodyType(car.chassis, BodyType::Dynamic);
  // The engine force from before the freeze was never reset, so it must drive the car again
  // without a new call.
  driveSeconds(2.0f);
  EXPECT_GT(position().z, frozenAt.z + 2.0f);
}

TEST(VehicleOnATrigger, ItsWheelsDoNotStandOnTheTrigger) {
  // A parking zone: a low trigger on the ground, taller than the car's
  // ground clearance, so the car's body is inside it.
  PhysicsScene scene;
  scene.addGround();
  const BodyId zone = scene.addBody(BodyType::Static, {0.0f, 0.25f, 8.0f});
  // Centre 0.25 and half-height 0.25 make the zone reach from y = 0 to 0.5, and it covers z from 5
  // to 11, with the car starting in its middle.
  scene.addBox(zone, {3.0f, 0.25f, 3.0f}, 10, true);
  const TestCar car = TestCar::onGround(scene.world, {0.0f, 0.0f, 8.0f});
  RaycastVehicle& vehicle = *scene.world.vehicle(car.vehicleId);

  scene.stepSeconds(1.0f);
  EXPECT_NEAR(scene.world.position(car.chassis).y, TestCar::kRestHeightMetres, 0.03f) << "not lifted";
  // The whole list is compared, so a repeated enter event would fail the test as well.
  EXPECT_EQ(scene.eventsOf<TriggerEnter>(), (std::vector<TriggerEnter>{{10, TestCar::kBodyUserId}}));

  vehicle.setEngineForce(-2000.0f);
  scene.stepSeconds(5.0f);
  const glm::vec3 end = scene.world.position(car.chassis);
  EXPECT_LT(end.z, 0.0f) << "drove out backwards";
  EXPECT_NEAR(end.x, 0.0f, 0.02f) << "not pushed sideways";
  EXPECT_EQ(scene.eventsOf<TriggerExit>(), (std::vector<TriggerExit>{{10, TestCar::kBodyUserId}}));
}

// The wheels see every solid below them as it is now: one placed, moved
// under the car from afar, taken away, or moving itself.
TEST(VehicleGround, FollowsWhatComesMovesOrGoesUnderTheWheels) {
  PhysicsScene scene;
  scene.addGround();
  const glm::vec3 farAway(30.0f, 0.05f, 0.0f);
  const BodyId plate = scene.addBody(BodyType::Static, farAway);
  scene.addBox(plate, {1.5f, 0.05f, 2.5f}, 20);
  const TestCar car = TestCar::onGround(scene.world);
  // Gives the suspension 1.5 s to adapt to the new ground before the height is read.
  const auto settledHeight = [&] {
    scene.stepSeconds(1.5f);
    return scene.world.position(car.chassis).y;
  };
  ASSERT_NEAR(settledHeight(), TestCar::kRestHeightMetres, 0.03f);

  // The plate's centre at 0.05 plus its half-height of 0.05 puts its top at 0.1, which is how far
  // the car must rise.
  scene.world.setTransform(plate, {0.0f, 0.05f, 0.0f}, glm::quat(1, 0, 0, 0));
  EXPECT_NEAR(settledHeight(), TestCar::kRestHeightMetres + 0.1f, 0.03f) << "moved under it from afar";

  scene.world.removeBody(plate);
  EXPECT_NEAR(settledHeight(), TestCar::kRestHeightMetres, 0.03f) << "taken away";

  const BodyId step = scene.addBody(BodyType::Static, {0.0f, 0.1f, 0.0f});
  scene.addBox(step, {1.5f, 0.1f, 2.5f}, 21);
  EXPECT_NEAR(settledHeight(), TestCar::kRestHeightMetres + 0.2f, 0.03f) << "placed under it";

  // The lift's top starts at 0.2 + 0.1 = 0.3, above the step's top at 0.2, and ends near 0.5 + 0.1
  // = 0.6. It climbs 5 mm a step, so the wheels have to follow a surface that moves under them.
  const BodyId lift = scene.addBody(BodyType::Kinematic, {0.0f, 0.2f, 0.0f});
  scene.addBox(lift, {1.5f, 0.1f, 2.5f}, 22);
  for (float y = 0.2f; y < 0.5f; y += 0.005f) {
    scene.world.moveKinematic(lift, {0.0f, y, 0.0f}, glm::quat(1, 0, 0, 0));
    scene.step();
  }
  EXPECT_NEAR(settledHeight(), TestCar::kRestHeightMetres + 0.6f, 0.03f) << "raised by a moving lift";
}

TEST(VehicleGround, DrivesOnAcrossAGroundOfManyTiles) {
  PhysicsScene scene;
  // Each tile is 2 m long and centred at 2 * tile, so the 62 tiles join without gaps from z = -5
  // to 119, with their tops at y = 0. Adding 2 to the index keeps the ids from 30 upwards and the
  // cast free of negative numbers.
  for (int tile = -2; tile < 60; ++tile) {
    const BodyId body = scene.addBody(BodyType::Static, {0.0f, -0.5f, 2.0f * static_cast<float>(tile)});
    scene.addBox(body, {5.0f, 0.5f, 1.0f}, 30 + static_cast<std::uint64_t>(tile + 2));
  }
  const TestCar car = TestCar::onGround(scene.world);
  RaycastVehicle& vehicle = *scene.world.vehicle(car.vehicleId);
  scene.stepSeconds(1.0f);
  vehicle.setEngineForce(vehicle.def().maxEngineForceNewtons);
  // Ends once the car is past 100 m, some 50 tile joints on, or at the first wheel that loses the
  // ground.
  while (scene.world.position(car.chassis).z < 100.0f) {
    scene.step();
    for (int i = 0; i < RaycastVehicle::wheelCount(); ++i) {
      ASSERT_TRUE(vehicle.wheel(i).touchesGround) << "wheel " << i << " at z " << scene.world.position(car.chassis).z;
    }
  }
  EXPECT_NEAR(scene.world.position(car.chassis).y, TestCar::kRestHeightMetres, 0.05f);
}

TEST(VehicleSetup, NeedsADynamicChassisAndSaneInputs) {
  PhysicsScene scene;
  const BodyId ground = scene.addGround();
  const TestCar car = TestCar::onGround(scene.world);
  VehicleDef broken;
  broken.wheelRadiusMetres = -0.3f;
  // Cleared so that the count below covers just the four bad inputs: a static chassis, a second
  // vehicle on one chassis, a negative wheel radius and a NaN force.
  Log::shared().clear();

  EXPECT_TRUE(scene.world.addVehicle(ground, {}).isNull());
  EXPECT_TRUE(scene.world.addVehicle(car.chassis, {}).isNull()) << "one vehicle per chassis";
  // A fresh dynamic body is used, so the wheel radius is the only reason left for the refusal.
  EXPECT_TRUE(scene.world.addVehicle(scene.addBody(BodyType::Dynamic, {9, 9, 9}), broken).isNull());
  scene.world.vehicle(car.vehicleId)->setEngineForce(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Log::shared().errorCount(), 4u);

  scene.stepSeconds(1.0f);
  EXPECT_NEAR(scene.world.position(car.chassis).z, 0.0f, 0.01f) << "the NaN force became 0";
}

TEST(VehicleRemoval, GoesWithItsChassis) {
  PhysicsScene scene;
  scene.addGround();
  const TestCar car = TestCar::onGround(scene.world);

  scene.world.removeBody(car.chassis);
  // The world is stepped after the removal, so it also has to simulate without the chassis the
  // vehicle was built on.
  scene.stepSeconds(0.1f);

  EXPECT_EQ(scene.world.vehicle(car.vehicleId), nullptr);
}

}  // namespace
}  // namespace engine
