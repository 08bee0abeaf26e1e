#include "ActorsFixture.h"
#include "Assets/Scripts/actors/Traffic.h"
#include "platform/motion/ConstantMotion.h"

namespace actors_test {
namespace {

// A traffic car at the origin driving +z at 2 m/s, with a trigger volume
// 2 to 6 m ahead of it; bodies are put into it and taken out by hand.
class TrafficTest : public ActorsFixture {
 protected:
  TrafficTest() {
    car = &body("Car", "Enemy", {0, 0.5f, 0}, true, {2, 1, 4});
    car->getComponent<engine::BoxCollider>()->center = {0, 0, 4};
    motion = &car->addComponent<engine::ConstantMotion>();
    motion->velocityMetresPerSecond = {0, 0, 2};
    traffic = &car->addComponent<Traffic>();
  }
  bool moving() {
    const float z = car->transform().position().z;
    frames(2);
    return car->transform().position().z > z;
  }
  // Parks the car's volume on a fixed spot so bodies stay inside it.
  void holdCarStill() { motion->velocityMetresPerSecond = {0, 0, 0.001f}; }
  void enter(engine::SceneObject& b) { b.transform().setPosition(car->transform().position() + engine::Vec3(0, 0, 4)); }
  void leave(engine::SceneObject& b) { b.transform().setPosition({50, 0.5f, 0}); }

  engine::SceneObject* car = nullptr;
  engine::ConstantMotion* motion = nullptr;
  Traffic* traffic = nullptr;
};

TEST_F(TrafficTest, PlayerAheadStopsTheCarWhichDrivesOnSixSecondsAfterItLeaves) {
  auto& player = body("PlayerCar", "Player", {50, 0.5f, 0});
  frames(2);
  ASSERT_TRUE(moving());
  enter(player);
  frames(3);
  EXPECT_FALSE(motion->enabled());
  EXPECT_TRUE(engine::Log::shared().contains("Traffic Other: Player"));
  EXPECT_EQ(traffic->otherObj, &player);
  leave(player);
  frames(2);
  const double leftAt = world().time().scaledSeconds;
  until(static_cast<float>(leftAt) + 5.9f);
  EXPECT_FALSE(moving());
  until(static_cast<float>(leftAt) + 6.1f);
  EXPECT_TRUE(moving());
}

// The vehicle does not count who is inside: the first exit restarts it.
TEST_F(TrafficTest, OneOfTwoBodiesLeavingRestartsTheCarWhileTheOtherIsStillInside) {
  holdCarStill();
  auto& player = body("PlayerCar", "Player", {50, 0.5f, 0});
  auto& other = body("OtherCar", "Enemy", {60, 0.5f, 0});
  frames(2);
  enter(player);
  frames(2);
  enter(other);
  frames(2);
  EXPECT_EQ(traffic->otherObj, &other);
  leave(player);
  frames(2);
  until(static_cast<float>(world().time().scaledSeconds) + 6.1f);
  EXPECT_TRUE(motion->enabled());
}

TEST_F(TrafficTest, UntaggedBodyOnlyLogsButItsExitResumesAfterAnEarlierStop) {
  holdCarStill();
  auto& crate = body("Crate", "Untagged", {50, 0.5f, 0});
  auto& player = body("PlayerCar", "Player", {60, 0.5f, 0});
  frames(2);
  enter(crate);
  frames(2);
  EXPECT_TRUE(motion->enabled());
  EXPECT_TRUE(engine::Log::shared().contains("Traffic Other: Untagged"));
  EXPECT_EQ(traffic->otherObj, nullptr);
  leave(crate);
  frames(2);
  until(static_cast<float>(world().time().scaledSeconds) + 6.1f);  // a resume with nobody remembered does nothing
  EXPECT_TRUE(motion->enabled());

  enter(player);
  frames(2);
  ASSERT_FALSE(motion->enabled());
  enter(crate);
  frames(2);
  leave(crate);  // the player stays inside
  frames(2);
  until(static_cast<float>(world().time().scaledSeconds) + 6.1f);
  EXPECT_TRUE(motion->enabled());
}

TEST_F(TrafficTest, CarNotTaggedAsTrafficNeverStops) {
  car->setTag("Untagged");
  auto& player = body("PlayerCar", "Player", {50, 0.5f, 0});
  frames(2);
  enter(player);
  frames(3);
  EXPECT_TRUE(motion->enabled());
  EXPECT_EQ(traffic->otherObj, nullptr);
}

// Every motion on the car and its active children stops; one on an
// inactive child is left alone.
TEST_F(TrafficTest, StopsTheMotionsOfItsActiveChildrenToo) {
  auto& wheel = object("Wheel", {}, car);
  auto& wheelSpin = wheel.addComponent<engine::ConstantMotion>();
  auto& spare = object("Spare", {}, car);
  auto& spareSpin = spare.addComponent<engine::ConstantMotion>();
  spare.setActive(false);
  auto& player = body("PlayerCar", "Player", {50, 0.5f, 0});
  frames(2);
  enter(player);
  frames(3);
  EXPECT_FALSE(wheelSpin.enabled());
  EXPECT_TRUE(spareSpin.enabled());
}

}  // namespace
}  // namespace actors_test
