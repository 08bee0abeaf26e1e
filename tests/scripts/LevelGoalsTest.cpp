/*
 * Checks which place in a level the player is led to next. The fixture builds one level holding
 * each kind of place, with the spot, the no-entry zone and the mine switched on and the rest off.
 * Tests switch places on or off and compare the position of the current goal, measured from the
 * origin.
 */
#include <gtest/gtest.h>

#include <string>

#include "Assets/Scripts/actors/MissionTrigger.h"
#include "Assets/Scripts/gameplay/DestinationPoint.h"
#include "Assets/Scripts/gameplay/Obstacles.h"
#include "Assets/Scripts/hud/LevelGoals.h"
#include "platform/bindings/TriggerBinding.h"
#include "platform/core/World.h"

namespace {

using engine::Vec3;

// A level group with places of every kind; each test switches on the ones it needs.
class LevelGoalsTest : public ::testing::Test {
 protected:
  // The object becomes a child of the level, so collecting from the level can find it. The
  // component that gives it a role is added later, in SetUp.
  engine::SceneObject& place(const std::string& name, const std::string& tag, const Vec3& at, bool active) {
    engine::SceneObject& o = world.createObject(name, &level);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.setActive(active);
    return o;
  }
  // Collects anew on every call. The test of parts shown later keeps one collection instead, to
  // prove that it stays valid.
  std::optional<Vec3> current() const { return LevelGoals::collect(level).current(world, {0, 0, 0}); }

  // The world must stay the first member and the level the second, because members are built in
  // the order they are declared and each place is created from both.
  engine::World world;
  engine::SceneObject& level = world.createObject("Level");
  engine::SceneObject& spot = place("Spot", "End", {0, 0, 30}, true);
  engine::SceneObject& checkpoint1 = place("Checkpoint1", "Start", {0, 0, 10}, false);
  engine::SceneObject& checkpoint2 = place("Checkpoint2", "Start", {5, 0, 20}, false);
  // Tagged "End" like the spot, but given a DestinationPoint instead of Obstacles. It and the mine
  // are active and nearer than any real goal, so wrongly counting either would change the answers
  // below.
  engine::SceneObject& noEntry = place("NoEntry", "End", {1, 0, 1}, true);
  engine::SceneObject& mine = place("Mine", "bomb", {0, 0, 2}, true);
  engine::SceneObject& pad = place("Pad", "Untagged", {-8, 0, 12}, false);
  engine::SceneObject& stop = place("Stop", "Untagged", {3, 0, 15}, false);

  void SetUp() override {
    spot.addComponent<Obstacles>();
    checkpoint1.addComponent<DestinationPoint>();
    checkpoint2.addComponent<DestinationPoint>();
    noEntry.addComponent<DestinationPoint>();
    mine.addComponent<DestinationPoint>();
    pad.addComponent<MissionTrigger>();
    stop.addComponent<engine::TriggerBinding>().otherTag = "Player";
  }
};

TEST_F(LevelGoalsTest, ThePlainLevelsGoalIsItsSpotNotZonesForOtherVehiclesOrMines) {
  EXPECT_EQ(current(), Vec3(0, 0, 30));
}

TEST_F(LevelGoalsTest, AnActiveCheckpointComesBeforeTheSpot) {
  checkpoint2.setActive(true);
  EXPECT_EQ(current(), Vec3(5, 0, 20));
  checkpoint2.setActive(false);  // passed: the route has moved on
  EXPECT_EQ(current(), Vec3(0, 0, 30));
}

TEST_F(LevelGoalsTest, AmongActiveCheckpointsTheNearestLeads) {
  // The distances from the origin are 10 m and about 20.6 m, so the first checkpoint wins.
  checkpoint1.setActive(true);
  checkpoint2.setActive(true);
  EXPECT_EQ(current(), Vec3(0, 0, 10));
}

TEST_F(LevelGoalsTest, AMissionPadLeadsUntilItHasFired) {
  // With the spot off nothing can take over once the pad has fired, so the result must be empty.
  spot.setActive(false);
  pad.setActive(true);
  EXPECT_EQ(current(), Vec3(-8, 0, 12));
  pad.getComponent<MissionTrigger>()->fired = true;
  EXPECT_EQ(current(), std::nullopt);
}

TEST_F(LevelGoalsTest, ACutSceneStopWaitingForThePlayerIsAGoal) {
  // The spot is still active at 30 m, yet the stop comes first.
  stop.setActive(true);
  EXPECT_EQ(current(), Vec3(3, 0, 15));
}

TEST_F(LevelGoalsTest, PartsShownLaterAreFoundAndDestroyedOnesAreSkipped) {
  LevelGoals goals = LevelGoals::collect(level);  // read while the checkpoint is off
  checkpoint1.setActive(true);
  EXPECT_EQ(goals.current(world, {0, 0, 0}), Vec3(0, 0, 10));
  // The collection still remembers the destroyed checkpoint; it has to pass over it and fall back
  // to the spot.
  world.destroy(checkpoint1);
  world.step(0.02f);
  EXPECT_EQ(goals.current(world, {0, 0, 0}), Vec3(0, 0, 30));
}

TEST_F(LevelGoalsTest, AGroupWithoutGoalsHasNone) {
  engine::SceneObject& empty = world.createObject("Empty");
  EXPECT_TRUE(LevelGoals::collect(empty).empty());
  EXPECT_EQ(LevelGoals::collect(empty).current(world, {0, 0, 0}), std::nullopt);
}

}  // namespace
