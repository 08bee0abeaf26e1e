/*
 * Checks how a parked car is judged against the bay it stands in. A zone and the time left are
 * recorded when the car enters, and judge later combines them with the time allowed, the time left
 * now, the touches and the car's position. The tests cover a second entry, no entry at all, a zone
 * without a bay and a missing car.
 */
#include <gtest/gtest.h>

#include "Assets/Scripts/gameplay/levelrun/ParkedSpot.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {

// A car and two spots: one in a bay turned 90 degrees, the car square in it;
// the other in a bay of its own turned 45 degrees.
class ParkedSpotJudge : public ::testing::Test {
 protected:
  // The car stands 0.2 m from the centre of the square bay and is turned the same way, which gives
  // the expected offset and angle. It is also half a metre higher than the bay; counted in, that
  // would make about 0.54 m, so the offset is a level distance.
  ParkedSpotJudge() {
    car.transform().setPosition({10, 0.5f, 5.2f});
    car.transform().setEulerAngles({0, 90, 0});
    squareBay.transform().setPosition({10, 0, 5});
    squareBay.transform().setEulerAngles({0, 90, 0});
    squareZone.transform().setLocalPosition({0.6f, 0.5f, 1.6f});  // off the bay's centre line
    skewBay.transform().setPosition({10, 0, 5});
    skewBay.transform().setEulerAngles({0, 45, 0});
  }

  // Must stay above the references, because members are initialised in order of declaration and
  // these objects are created in this world.
  engine::World world;
  engine::SceneObject& car = world.createObject("Car");
  engine::SceneObject& squareBay = world.createObject("SquareBay");
  engine::SceneObject& squareZone = world.createObject("SquareZone", &squareBay);
  engine::SceneObject& skewBay = world.createObject("SkewBay");
  engine::SceneObject& skewZone = world.createObject("SkewZone", &skewBay);
  ParkedSpot spot;
};

// The second record would give 20 s and an angle of 45 degrees. The result keeps 100 s and 0
// degrees, and the 50 s left at judging time is not used either.
TEST_F(ParkedSpotJudge, TheFirstSpotEnteredAndItsTimeAreKept) {
  spot.record(squareZone, 100.0f);
  spot.record(skewZone, 20.0f);

  const ParkResult run = spot.judge(180.0f, 50.0f, 2, &car);
  EXPECT_FLOAT_EQ(run.timeLeftSeconds, 100.0f);
  EXPECT_FLOAT_EQ(run.timeAllowedSeconds, 180.0f);
  EXPECT_EQ(run.touches, 2);
  ASSERT_TRUE(run.bay);
  EXPECT_NEAR(run.bay->angleDegrees, 0.0f, 0.05f);
  EXPECT_NEAR(run.bay->offsetMetres, 0.2f, 0.01f) << "measured against the zone's bay, not the zone";
}

TEST_F(ParkedSpotJudge, WithoutAParkTheRunHasNoBayAndTheTimeLeftNow) {
  const ParkResult run = spot.judge(180.0f, 50.0f, 0, &car);
  EXPECT_FLOAT_EQ(run.timeLeftSeconds, 50.0f);
  EXPECT_FALSE(run.bay);
}

// The loose zone has no parent, so the car's 90 degrees are measured against the zone's own 45.
// Without a car the bay result is empty, but the recorded 30 s still stand in place of the current
// 10.
TEST_F(ParkedSpotJudge, AZoneWithoutABayIsItsOwnAndAMissingCarHasNoStand) {
  engine::SceneObject& looseZone = world.createObject("LooseZone");
  looseZone.transform().setPosition({10, 0, 5});
  looseZone.transform().setEulerAngles({0, 45, 0});
  spot.record(looseZone, 30.0f);

  const ParkResult withCar = spot.judge(180.0f, 10.0f, 0, &car);
  ASSERT_TRUE(withCar.bay);
  EXPECT_NEAR(withCar.bay->angleDegrees, 45.0f, 0.05f);

  const ParkResult withoutCar = spot.judge(180.0f, 10.0f, 0, nullptr);
  EXPECT_FLOAT_EQ(withoutCar.timeLeftSeconds, 30.0f);
  EXPECT_FALSE(withoutCar.bay);
}

}  // namespace
