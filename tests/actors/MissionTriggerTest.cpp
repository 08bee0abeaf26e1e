/*
 * Puts a tagged car on a trigger pad and checks when the zone calls its bound operation and what
 * it does to the car and the view. The constructor builds the scene and binds the zone to an
 * Operation, whose call count is the main measure. Tests set the zone's options first and then use
 * driveOn and driveOff, which also run the frames in which the zone reacts.
 */
#include <string>
#include <vector>

#include "ActorsFixture.h"
#include "Assets/Scripts/actors/MissionTrigger.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "platform/core/Registration.h"

namespace actors_test {
namespace {

// Counts the calls a zone's bindings make.
class Operation : public engine::Behaviour {
 public:
  int calls = 0;
  void run() { ++calls; }
};
// The binding names its method by text, so the name registered here must match the "run" given to
// onPlayerEnter.
const engine::Registration<Operation> registration("MissionTriggerTestOperation", {},
                                                   {engine::Registration<Operation>::method("run", &Operation::run)});

// A pad on the ground with a trigger volume, bound to an operation; the
// player's car (a dynamic body) is put on it by hand.
class MissionTriggerTest : public ActorsFixture {
 protected:
  MissionTriggerTest() {
    auto& manager = object("GameManager");
    gpm = &manager.addComponent<GamePlayManager>();
    gpm->mainCam = &object("MainCam");
    gpm->mainCanvas = &object("Canvas");
    operation = &object("Truck").addComponent<Operation>();
    auto& pad = body("Pad", "Untagged", {0, 0.5f, 0}, true, {3, 1, 2});
    zone = &pad.addComponent<MissionTrigger>();
    zone->gpm = gpm;
    zone->onPlayerEnter.push_back({operation->id(), "run", {}});
    car = &object("Car", {0, 0.5f, -10});
    car->setTag("Player");
    carBody = &car->addComponent<engine::Rigidbody>();
    carBody->useGravity = false;
    car->addComponent<engine::BoxCollider>();
    frames(2);
  }
  void driveOn() {
    car->transform().setPosition({0, 0.5f, 0});
    frames(3);
  }
  void driveOff() {
    car->transform().setPosition({0, 0.5f, -10});
    frames(3);
  }

  GamePlayManager* gpm = nullptr;
  Operation* operation = nullptr;
  MissionTrigger* zone = nullptr;
  engine::SceneObject* car = nullptr;
  engine::Rigidbody* carBody = nullptr;
};

TEST_F(MissionTriggerTest, CutSceneZoneHoldsTheCarHidesTheViewAndRunsItsOperationOnce) {
  zone->freezePlayer = true;
  zone->hideGameView = true;
  driveOn();
  EXPECT_EQ(operation->calls, 1);
  EXPECT_TRUE(carBody->isKinematic());
  EXPECT_FALSE(gpm->mainCam->activeSelf());
  EXPECT_FALSE(gpm->mainCanvas->activeSelf());
  EXPECT_TRUE(engine::Log::shared().contains("Pad started by Car"));
  // Frees the car the zone froze, so the second visit starts like the first and the count stays at
  // 1 because of the zone's default for once.
  carBody->setKinematic(false);
  driveOff();
  driveOn();
  EXPECT_EQ(operation->calls, 1);
}

TEST_F(MissionTriggerTest, PlainZoneOnlyRunsItsOperationAndMayFireAgain) {
  zone->once = false;
  driveOn();
  driveOff();
  driveOn();
  EXPECT_EQ(operation->calls, 2);
  EXPECT_FALSE(carBody->isKinematic());
  EXPECT_TRUE(gpm->mainCam->activeSelf());
}

TEST_F(MissionTriggerTest, OtherBodiesDoNotStartIt) {
  // The car and the drive are the same as in the other tests, so the tag alone makes the
  // difference.
  car->setTag("Enemy");
  driveOn();
  EXPECT_EQ(operation->calls, 0);
  EXPECT_FALSE(zone->fired);
}

}  // namespace
}  // namespace actors_test
