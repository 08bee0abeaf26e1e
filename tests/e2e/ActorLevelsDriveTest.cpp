#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Assets/Scripts/actors/Traffic.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "LevelDriveFixture.h"
#include "tools/drives/RouteDriver.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/motion/ConstantMotion.h"

namespace e2e {
namespace {

// The real gameplay scene in one level, its car driven along the level's
// route as in the every-level drive, watched frame by frame.
class ActorLevelDrive : public LevelDriveFixture {
 protected:
  void start(int level) {
    startLevel(level);
    if (car) driver = std::make_unique<RouteDriver>(*world, *car, routeOf(level));
  }
  ~ActorLevelDrive() override { driver.reset(); }
  double now() const { return world->time().scaledSeconds; }

  std::unique_ptr<RouteDriver> driver;
};

// Level 18: the route crosses a traffic loop twice. A traffic car that
// finds the player's car in front of it stops, and drives on 6 s after the
// car has left; the player parks without touching any of them.
TEST_F(ActorLevelDrive, TrafficStopsForTheCarAndDrivesOnAfterItHasPassed) {
  start(18);
  auto& log = engine::Log::shared();
  std::vector<Traffic*> traffic;
  for (const char* name : {"Level18/Traffic1", "Level18/Traffic2"})
    traffic.push_back(world->find(name)->getComponent<Traffic>());
  auto moving = [](const Traffic* car) { return car->object().getComponent<engine::ConstantMotion>()->enabled(); };
  const Traffic* stoppedCar = nullptr;
  double stoppedForPlayerAt = -1.0;
  double movingAgainAt = -1.0;
  for (float t = 0; t < 120.0f && log.countPrefix("player triggered") == 0; t += kFrame) {
    driver->step(kFrame);
    for (const Traffic* car : traffic) {
      if (!stoppedCar && !moving(car) && car->otherObj == this->car) {
        stoppedCar = car;
        stoppedForPlayerAt = now();
      }
    }
    if (stoppedCar && movingAgainAt < 0 && moving(stoppedCar)) movingAgainAt = now();
  }
  EXPECT_EQ(log.countPrefix("player triggered "), 0u) << "touched something";
  ASSERT_EQ(log.count("player triggered"), 1u) << "never parked";
  ASSERT_GE(stoppedForPlayerAt, 0.0) << "no traffic car ever stopped for the player";
  EXPECT_GT(log.count("Traffic Other: Player"), 0u);
  ASSERT_GE(movingAgainAt, 0.0);
  EXPECT_GT(movingAgainAt - stoppedForPlayerAt, 6.0);
  world->advance(4.2f, kFrame);
  EXPECT_EQ(log.count("Level Complete"), 1u);
}

// Level 20: the first collection point holds the car for the lift and sends
// the civilian home; the second opens when the first is done and its
// pick-up completes the level 16.8 s after the car reached it.
TEST_F(ActorLevelDrive, PickUpMissionRunsBothObjectivesToCompletion) {
  start(20);
  auto& log = engine::Log::shared();
  engine::SceneObject* second = world->find("Level20/NextObjective");
  engine::SceneObject* civilian = world->find("Level20/Civilian");
  auto* body = car->getComponent<engine::Rigidbody>();
  ASSERT_FALSE(second->activeSelf());
  double firstAt = -1.0, secondAt = -1.0, completeAt = -1.0, civilianGoneAt = -1.0;
  for (float t = 0; t < 120.0f && completeAt < 0; t += kFrame) {
    driver->step(kFrame);
    if (firstAt < 0 && log.contains("Truck1Zone started by Player")) {
      firstAt = now();
      EXPECT_TRUE(body->isKinematic());
      EXPECT_FALSE(world->find("MainCam")->activeSelf());
    }
    if (secondAt < 0 && log.contains("Truck2Zone started by Player")) secondAt = now();
    if (log.contains("Level Complete")) completeAt = now();
    if (civilianGoneAt < 0 && !civilian->activeSelf()) civilianGoneAt = now();
  }
  ASSERT_GE(firstAt, 0.0) << "never reached the first collection point";
  ASSERT_GE(secondAt, 0.0) << "never reached the second collection point";
  EXPECT_NEAR(civilianGoneAt - firstAt, 5.0, 0.05);  // walked home
  EXPECT_GT(secondAt - firstAt, 15.3);
  EXPECT_TRUE(GameConstants::of(*world).firstObjectiveCleared || GameConstants::of(*world).isLevelComplete);
  ASSERT_GE(completeAt, 0.0);
  EXPECT_NEAR(completeAt - secondAt, 16.8, 0.05);
  EXPECT_EQ(log.countPrefix("player triggered"), 0u);
  EXPECT_EQ(log.count("Game Over"), 0u);
  EXPECT_EQ(GameConstants::of(*world).activeLevel, 21);
}

// Level 26: the chained barrier across the side road holds its own weight
// and breaks both chains when the car is driven into it.
TEST_F(ActorLevelDrive, CarDrivenIntoTheChainedBarrierBreaksBothChains) {
  start(26);
  auto& log = engine::Log::shared();
  engine::SceneObject* bar = world->find("Level26/ChainedBarrier/Bar");
  world->advance(1.0f, kFrame);
  EXPECT_EQ(log.countPrefix("chain broke: "), 0u);
  EXPECT_NEAR(bar->transform().position().y, 1.5f, 0.05f);
  // Into the side road's mouth, facing west along it.
  car->transform().setPosition({-1.0f, 0.55f, 13.0f});
  car->transform().setEulerAngles({0, -90, 0});
  world->step(kFrame);
  for (float t = 0; t < 4.0f && log.countPrefix("chain broke: ") < 2; t += kFrame) {
    world->input().setAxis("Vertical", 1.0f);
    world->step(kFrame);
  }
  EXPECT_EQ(log.countPrefix("chain broke: "), 2u);
  EXPECT_TRUE(GameConstants::of(*world).isLevelFail);
  world->advance(1.5f, kFrame);
  EXPECT_LT(bar->transform().position().y, 1.0f);  // fallen
}

}  // namespace
}  // namespace e2e
