/*
 * Checks the garbage truck's timed lift, what a pick-up leads to on different levels, the
 * civilian's walk home, the cost of a traffic collision and the fail call. Each test first calls
 * build(), which sets the level and wires the scene, then triggers the truck and steps the clock
 * by hand. Timed steps are bracketed: one check just before the expected moment and one just
 * after. Results are read from object state, animator flags and counts of log messages, so the
 * fixture's clearing of the shared log matters.
 */
#include <optional>
#include <ostream>

#include "ActorsFixture.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/actors/GarbageTruck.h"
#include "Assets/Scripts/actors/MyWayPoint.h"
#include "Assets/Scripts/gameplay/Timer.h"
#include "platform/animation/Animator.h"

namespace actors_test {
namespace {

// A truck with an arm (Hooks), a bin, a garbage heap and a second
// objective, a gameplay controller with the player's car frozen for the
// lift, the cameras off, and a countdown; a civilian standing at the end
// of a two-point path.
class GarbageTruckTest : public ActorsFixture {
 protected:
  // Must run first in a test, as the pointers below are null until then. It steps one frame at the
  // end, so the clock no longer reads zero and tests measure from their own start time.
  void build(int level) {
    GameConstants::of(world()).activeLevel = level;
    auto& manager = object("GameManager");
    gpm = &manager.addComponent<GamePlayManager>();
    player = &object("Player", {0, 0.5f, -20});
    player->setTag("Player");
    playerBody = &player->addComponent<engine::Rigidbody>();
    playerBody->setKinematic(true);
    gpm->player = player;
    gpm->mainCam = &object("MainCamera");
    gpm->mainCanvas = &object("Canvas");
    // Both start inactive so that finding them active later proves the lift switched them on.
    gpm->mainCam->setActive(false);
    gpm->mainCanvas->setActive(false);
    gpm->time = &object("Countdown").addComponent<Timer>();

    auto& truckObject = object("Truck", {0, 0, 0});
    truckAnimator = &truckObject.addComponent<engine::Animator>();
    truck = &truckObject.addComponent<GarbageTruck>();
    truck->gpm = gpm;
    truck->hooks = &object("Hooks", {0, 2, 3}, &truckObject);
    truck->trashCan = &object("Bin", {0, 0.5f, 4});
    truck->garbage = &object("Garbage", {1, 0, 4});
    truck->nextDestination = &object("SecondBin", {20, 0, 0});
    truck->nextDestination->setActive(false);

    auto& path = object("HomePath");
    // The civilian stands on the second point, so only a reversed walk leads to the door: 8 units
    // at speed 2, or about 4 s.
    object("Door", {-10, 0, 4}, &path);
    object("Kerb", {-2, 0, 4}, &path);
    auto& civilian = object("Civilian", {-2, 0, 4});
    civilianAnimator = &civilian.addComponent<engine::Animator>();
    walker = &civilian.addComponent<MyWayPoint>();
    walker->path = &path;
    walker->speed = 2.0f;
    walker->minDistance = 0.1f;
    walker->go = false;
    truck->civilian = &civilian;
    frames(1);
  }
  std::size_t completions() const { return engine::Log::shared().count("Level Complete"); }

  GamePlayManager* gpm = nullptr;
  engine::SceneObject* player = nullptr;
  engine::Rigidbody* playerBody = nullptr;
  engine::Animator* truckAnimator = nullptr;
  engine::Animator* civilianAnimator = nullptr;
  GarbageTruck* truck = nullptr;
  MyWayPoint* walker = nullptr;
};

TEST_F(GarbageTruckTest, LiftRunsItsStepsAndHandsTheCarAndViewBack) {
  build(2);
  const float start = static_cast<float>(world().time().scaledSeconds);
  truck->pickUpGarbage();
  EXPECT_EQ(truck->trashCan->transform().parent(), &truck->hooks->transform());
  // Hooks is at (0, 2, 3), so a bin that kept its numbers as a local offset would jump to (0, 2.5,
  // 7).
  EXPECT_EQ(truck->trashCan->transform().position(), engine::Vec3(0, 0.5f, 4));  // kept where it stood
  EXPECT_TRUE(truckAnimator->getBool("isPick"));
  until(start + 6.9f);
  EXPECT_FALSE(truckAnimator->getBool("isDrop"));
  until(start + 7.1f);
  EXPECT_TRUE(truckAnimator->getBool("isDrop"));
  // The hand-back is due 15.3 s after the pick-up: nothing has changed at 15.2, everything has by
  // 15.4.
  until(start + 15.2f);
  EXPECT_TRUE(playerBody->isKinematic());
  EXPECT_TRUE(truck->garbage->activeSelf());
  until(start + 15.4f);
  EXPECT_FALSE(playerBody->isKinematic());
  EXPECT_TRUE(gpm->mainCam->activeSelf());
  EXPECT_TRUE(gpm->mainCanvas->activeSelf());
  EXPECT_FALSE(truck->garbage->activeSelf());
  EXPECT_FALSE(truck->trashCan->activeSelf());
  // The bin ends under the truck itself, no longer under the arm.
  EXPECT_EQ(truck->trashCan->transform().parent(), &truck->transform());
  EXPECT_TRUE(truckAnimator->getBool("isPick"));  // neither is set back
  EXPECT_TRUE(truckAnimator->getBool("isDrop"));
}

// What one pick-up leads to, by level.
struct PickUpCase {
  int level;
  // Empty when this pick-up must not complete the level.
  std::optional<float> completesAfterSeconds;  // from pickUpGarbage
  bool opensNextObjective;
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the case in failure
// messages.
void PrintTo(const PickUpCase& c, std::ostream* os) { *os << "level " << c.level; }

class PickUpByLevel : public GarbageTruckTest, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(PickUpByLevel, OnePickUp) {
  const PickUpCase& c = GetParam();
  build(c.level);
  const float start = static_cast<float>(world().time().scaledSeconds);
  truck->pickUpGarbage();
  // Cases that never complete are watched until 20 s, well past the 16.8 s at which level 1 does.
  const float end = c.completesAfterSeconds.value_or(20.0f);
  until(start + end - 0.05f);
  EXPECT_EQ(completions(), 0u);
  until(start + end + 0.05f);
  EXPECT_EQ(completions(), c.completesAfterSeconds ? 1u : 0u);
  EXPECT_EQ(truck->nextDestination->activeSelf(), c.opensNextObjective);
  EXPECT_EQ(GameConstants::of(world()).firstObjectiveCleared, c.opensNextObjective);
  EXPECT_FALSE(playerBody->isKinematic());
}

// Level 1 completes 1.5 s after the hand-back (15.3 + 1.5 = 16.8). Levels 2 and 3 neither complete
// nor open the second objective, while 4 and 20 open it instead of completing.
INSTANTIATE_TEST_SUITE_P(Levels, PickUpByLevel,
                         ::testing::Values(PickUpCase{1, 16.8f, false}, PickUpCase{2, std::nullopt, false},
                                           PickUpCase{3, std::nullopt, false}, PickUpCase{4, std::nullopt, true},
                                           PickUpCase{20, std::nullopt, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(GarbageTruckTest, SecondPickUpOfARunCompletesTheLevelOnceAfterItsReturn) {
  build(20);
  truck->pickUpGarbage();
  // This is an absolute clock time, late enough for the first lift, begun in the first moments of
  // the run, to be over. The second pick-up depends on the flag asserted next.
  until(20.0f);
  ASSERT_TRUE(GameConstants::of(world()).firstObjectiveCleared);
  const float second = static_cast<float>(world().time().scaledSeconds);
  truck->pickUpGarbage();
  until(second + 15.3f + 1.45f);
  EXPECT_EQ(completions(), 0u);
  until(second + 15.3f + 1.55f);
  EXPECT_EQ(completions(), 1u);
}

TEST_F(GarbageTruckTest, PauseShiftsEveryLaterStep) {
  build(1);
  const float start = static_cast<float>(world().time().scaledSeconds);
  truck->pickUpGarbage();
  until(start + 3.0f);
  world().setTimeScale(0.0f);
  for (int i = 0; i < 250; ++i) world().step(kFrame);  // 5 s of real time
  world().setTimeScale(1.0f);
  // The scaled clock did not move while paused, so the steps keep their
  // times on it and land 5 s later in real time.
  const double realAtResume = world().time().realSeconds;
  // The target stays 16.8 s on the scaled clock, although 5 s of real time went by in the pause.
  until(start + 16.75f);
  EXPECT_EQ(completions(), 0u);
  until(start + 16.85f);
  EXPECT_EQ(completions(), 1u);
  // Real time is counted from the resume, when 3.0 of the 16.8 s were already spent, which leaves
  // 13.8 s.
  EXPECT_NEAR(world().time().realSeconds - realAtResume, 16.8 - 3.0, 0.1);
}

TEST_F(GarbageTruckTest, CivilianTurnsBackWalksHomeAndIsGone) {
  build(20);
  until(1.0f);
  const float start = static_cast<float>(world().time().scaledSeconds);
  truck->CivilianReturn();
  EXPECT_TRUE(civilianAnimator->getBool("isIdle"));
  EXPECT_TRUE(civilianAnimator->getBool("isWalking"));
  EXPECT_TRUE(walker->reverse);
  // The walk starts half a second after the call, though the flags above are set at once.
  until(start + 0.45f);
  EXPECT_FALSE(walker->go);
  until(start + 0.55f);
  EXPECT_TRUE(walker->go);
  // Setting off at 0.5 s and walking for about 4 s, he is near the door by now; he is switched off
  // at about 5 s.
  until(start + 4.9f);
  EXPECT_TRUE(truck->civilian->activeSelf());
  EXPECT_LT(truck->civilian->transform().position().x, -8.0f);  // on its way to the door
  until(start + 5.1f);
  EXPECT_FALSE(truck->civilian->activeSelf());
}

// A traffic car driving into the truck costs 3 s; from 2 s left that
// takes the countdown below zero, and it stops at 0:00.
TEST_F(GarbageTruckTest, TrafficCollisionCostsThreeSecondsOfTheCountdown) {
  build(20);
  // The box reaches from z = -4 to z = 4, which decides when the two bodies below touch it.
  auto& truckBox = truck->object().addComponent<engine::BoxCollider>();
  truckBox.size = {2.5f, 3, 8};
  truckBox.center = {0, 1.5f, 0};
  auto& crate = body("Crate", "Untagged", {0, 1, 12}, false, {1, 1, 1});
  auto& traffic = body("TrafficCar", "Enemy", {0, 1, -12}, false, {1.8f, 1.2f, 4});
  frames(2);
  gpm->time->timeLeft = 2.0f;
  // The crate's near face starts at z = 11.5 and meets the truck at z = 4 after about 38 of the 40
  // frames. The contact is logged but costs no time: the loop lasts 0.8 s, so about 1.2 s should
  // remain.
  for (int i = 0; i < 40; ++i) {
    crate.transform().translate({0, 0, -0.2f});
    frames(1);
  }
  EXPECT_EQ(engine::Log::shared().count("test"), 1u);
  EXPECT_GT(gpm->time->timeLeft, 1.0f);
  // The car's front starts at z = -10 and reaches the truck's rear after about 30 frames. Both
  // loops together take only 1.6 s, less than the 2 s on the countdown, so a negative value can
  // come only from the penalty.
  for (int i = 0; i < 40; ++i) {
    traffic.transform().translate({0, 0, 0.2f});
    frames(1);
  }
  EXPECT_EQ(engine::Log::shared().count("test"), 2u);
  EXPECT_LT(gpm->time->timeLeft, 0.0f);
  frames(2);
  EXPECT_TRUE(gpm->time->stop);
}

// No frame is stepped after the call, so the message has to be logged within Fail() itself.
TEST_F(GarbageTruckTest, FailEndsTheRun) {
  build(20);
  truck->Fail();
  EXPECT_TRUE(engine::Log::shared().contains("Game Over"));
}

}  // namespace
}  // namespace actors_test
