/*
 * Checks that a player car gets its mass, collider box and axle positions from the profile of the
 * model chosen by activeCharacter. makeCar returns a car that is still inactive, with its
 * components and profiles in place; a test sets activeCharacter before it activates the car, as
 * the values are taken at that moment. They are read straight after activation, before the world
 * has made a step.
 */
#include <gtest/gtest.h>

#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/vehicles/LoadPlayer.h"
#include "Assets/Scripts/vehicles/VehicleHandling.h"
#include "Assets/Scripts/vehicles/VehicleProfile.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/World.h"
#include "platform/vehicle/VehicleController.h"

namespace {

// A player car with two prepared models of different size, built the way the
// gameplay scene lays it out: handling first, then body, collider, controller.
class VehicleHandlingTest : public ::testing::Test {
 protected:
  // Runs while the `world` member is still alive, as members are destroyed after the destructor's
  // body.
  ~VehicleHandlingTest() override { GameConstants::of(world).activeCharacter = 1; }

  engine::SceneObject& makeCar() {
    engine::SceneObject& car = world.createObject("Car");
    // Kept inactive until the test activates it, so that the components do not start before the
    // profiles and the model list are filled in.
    car.setActive(false);
    for (const auto& [name, mass, length, wheelbase] :
         {std::tuple{"Small", 1100.0f, 3.9f, 2.45f}, std::tuple{"Long", 2100.0f, 5.3f, 3.2f}}) {
      engine::SceneObject& model = world.createObject(name, &car);
      model.setActive(false);
      auto& profile = model.addComponent<VehicleProfile>();
      profile.massKg = mass;
      profile.sizeMetres = {1.9f, 1.8f, length};
      profile.wheelbaseMetres = wheelbase;
      profile.wheelRadiusMetres = 0.38f;
      profile.steeringLockDegrees = 36.0f;
    }
    car.addComponent<VehicleHandling>();
    car.addComponent<engine::Rigidbody>();
    car.addComponent<engine::BoxCollider>();
    car.addComponent<engine::VehicleController>();
    auto& display = car.addComponent<LoadPlayer>();
    // The order gives the vehicle numbers: Small is vehicle 1 and Long is vehicle 2.
    display.objectsToRender = {world.find("Car/Small"), world.find("Car/Long")};
    return car;
  }

  engine::World world;
};

TEST_F(VehicleHandlingTest, TheCarTakesTheSizeAndWeightOfTheChosenModelBeforeItsBodyIsMade) {
  GameConstants::of(world).activeCharacter = 2;
  engine::SceneObject& car = makeCar();
  car.setActive(true);
  EXPECT_FLOAT_EQ(car.getComponent<engine::Rigidbody>()->massKg, 2100.0f);
  const auto* controller = car.getComponent<engine::VehicleController>();
  // The two axles are positions along the car, so their difference is the wheelbase, wherever the
  // centre lies between them.
  EXPECT_FLOAT_EQ(controller->frontAxleMetres - controller->rearAxleMetres, 3.2f);
  EXPECT_NEAR(controller->steeringLockRadians, 36.0f * 3.14159265f / 180.0f, 1e-6f);
  // The wheels rest on the models' ground, half a metre below the centre.
  EXPECT_NEAR(controller->axleHeightMetres, 0.38f + 0.18f - 0.5f, 1e-5f);
  const auto* box = car.getComponent<engine::BoxCollider>();
  EXPECT_FLOAT_EQ(box->size.z, 5.3f);
  // Heights are relative to the centre, with the ground at -0.5. The bottom of the box is expected
  // at -0.25, a quarter of a metre above the ground, and its top at 1.8 - 0.5 = 1.3.
  EXPECT_NEAR(box->center.y - box->size.y / 2, 0.25f - 0.5f, 1e-5f) << "the box rides clear of the ground";
  EXPECT_NEAR(box->center.y + box->size.y / 2, 1.8f - 0.5f, 1e-5f) << "and reaches the roof";
}

TEST_F(VehicleHandlingTest, AVehicleWithoutAModelDrivesLikeVehicleOne) {
  // There are two models, so 6 has none and falls back to the first, whose mass is 1100.
  GameConstants::of(world).activeCharacter = 6;
  engine::SceneObject& car = makeCar();
  car.setActive(true);
  EXPECT_FLOAT_EQ(car.getComponent<engine::Rigidbody>()->massKg, 1100.0f);
  world.step(0.02f);
  EXPECT_TRUE(world.find("Car/Small")->activeSelf()) << "and shows it";
}

}  // namespace
