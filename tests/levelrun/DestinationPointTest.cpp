/*
 * Exercises the trigger zones of level 1: checkpoints, the no-entry zone, the mine and the
 * cut-scene operations. The tests start from the missionLevel layout once the opening message has
 * gone, and call the trigger handlers directly instead of moving bodies into the zones. They then
 * advance the world's time and read the result from which objects are active and how often a log
 * message appeared. The race cases at the end set several delayed ends going in one run and check
 * that the one due first decides the level.
 */
#include <ostream>

#include "Assets/Scripts/gameplay/Obstacles.h"
#include "Assets/Scripts/gameplay/DestinationPoint.h"
#include "LevelRunFixture.h"
#include "platform/bodies/Collider.h"
#include "platform/core/Transform.h"

namespace levelrun_test {
namespace {

using nlohmann::json;

// Two colliders on one body let a test report the same truck entering a zone twice. It stands at x
// = 40, well clear of the zones, so it enters one only when a test says so.
json truck() {
  return {{"name", "Truck"},
          {"tag", "Enemy"},
          {"position", {40, 0.5, 0}},
          {"components", {{{"type", "BoxCollider"}, {"size", {2, 2, 5}}}, {{"type", "BoxCollider"}, {"size", {2, 1, 1}}}}}};
}

// Level 1 laid out with every role: a route of two checkpoints to the
// parking spot, a place traffic must not reach, a mine, and a zone whose
// operations the tests call as a cut-scene would.
json missionLevel() {
  // The blast is a hidden child one metre above the mine's own position, and the zone's explosion
  // field finds it by its path from the level's root.
  json mine = destinationZone("Mine", "bomb", {4, 0.5, 8}, {{"explosion", "Level1/Mine/Blast"}});
  mine["children"] = {{{"name", "Blast"}, {"active", false}, {"position", {0, 1, 0}}}};
  json spot = {{"name", "Spot"},
               {"tag", "End"},
               {"active", false},
               {"position", {1, 0.5, 30}},
               {"components",
                {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}},
                 {{"type", "Obstacles"}, {"gpm", "Manager"}}}}};
  // Of the route only Checkpoint1 is shown at first: Checkpoint2 is passed false for active, and
  // the spot is written inactive above. The nextDestination paths have to match the names given
  // here, prefixed with Level1, because startLevelRun adds these objects to level 1's children.
  return json::array({destinationZone("Checkpoint1", "Start", {1, 0.5, 10}, {{"nextDestination", "Level1/Checkpoint2"}}),
                      destinationZone("Checkpoint2", "Start", {1, 0.5, 20}, {{"nextDestination", "Level1/Spot"}}, false),
                      spot,
                      destinationZone("NoEntry", "End", {20, 0.5, 20}),
                      mine,
                      destinationZone("Scene", "Start", {-20, 0.5, 0}, {{"nextDestination", "Level1/Hospital"}}),
                      {{"name", "Hospital"}, {"active", false}},
                      truck()});
}

class DestinationTest : public LevelRunFixture {
 protected:
  // Without the six seconds the opening message, which is up for about 5.7 s, would still be
  // hiding the screen layer, and the cut-scene tests could not tell that from their own effect.
  void SetUp() override {
    startLevelRun(1, missionLevel());
    seconds(6.0f);  // the opening message is gone
  }
  // The component is dereferenced unchecked, so the name must be an object with a
  // DestinationPoint; Spot, Hospital and Truck have none.
  DestinationPoint& zone(const std::string& name) { return *object("Level1/" + name).getComponent<DestinationPoint>(); }
  // Picks one of the truck's colliders by its order in truck(): 0 is the long box, 1 the small
  // one. The fixture's enter() offers no such choice.
  void enemyEnters(const std::string& zoneName, int collider = 0) {
    zone(zoneName).onTriggerEnter(*object("Level1/Truck").getComponents<engine::Collider>()[collider]);
  }
  // The spot carries Obstacles, not DestinationPoint, so enter() cannot serve it. Calling the
  // handler directly also works while the spot is still hidden, as it is in the race cases.
  void park() { object("Level1/Spot").getComponent<Obstacles>()->onTriggerEnter(*object("Player").getComponent<engine::Collider>()); }
};

// The truck's entry comes first and must change nothing. The player then walks the route one link
// at a time, so the spot has to stay hidden until the second checkpoint is passed, and passing
// checkpoints must not end the level.
TEST_F(DestinationTest, EachCheckpointPassedByThePlayerShowsTheNextAndHidesItself) {
  enter("Checkpoint1", "Level1/Truck");
  EXPECT_TRUE(active("Level1/Checkpoint1")) << "traffic does not pass a checkpoint";
  EXPECT_FALSE(active("Level1/Checkpoint2"));

  enter("Checkpoint1", "Player");
  EXPECT_FALSE(active("Level1/Checkpoint1"));
  EXPECT_TRUE(active("Level1/Checkpoint2"));
  EXPECT_FALSE(active("Level1/Spot"));
  enter("Checkpoint2", "Player");
  EXPECT_FALSE(active("Level1/Checkpoint2"));
  EXPECT_TRUE(active("Level1/Spot"));
  EXPECT_FALSE(failed());
  EXPECT_FALSE(completed());
}

// The first collider enters at 0 s and the second at 0.5 s. The level is still running at 0.95 s
// and has failed at 1.05 s, so the second entry does not restart the delay, which would put the
// fail at 1.5 s.
TEST_F(DestinationTest, TrafficReachingTheNoEntryZoneFailsTheLevelOnceASecondLater) {
  enter("NoEntry", "Player");
  enemyEnters("NoEntry", 0);
  seconds(0.5f);
  enemyEnters("NoEntry", 1);
  seconds(0.45f);
  EXPECT_FALSE(failed());
  seconds(0.1f);
  EXPECT_TRUE(failed());
  // Runs on past 1.5 s, when a fail of the second entry's own would be due, to show that the end
  // is logged once.
  seconds(1.0f);
  EXPECT_EQ(logged("Game Over"), 1u);
}

TEST_F(DestinationTest, AMineReleasesItsExplosionWhereItLiesAndOnlyOnce) {
  // Read before the player enters, because the blast is then detached from the mine and this path
  // no longer leads to it. The test finds it by its bare name afterwards.
  const engine::Vec3 where = object("Level1/Mine/Blast").transform().position();
  enter("Mine", "Level1/Truck");
  EXPECT_FALSE(active("Level1/Mine/Blast")) << "only the player sets a mine off";

  enter("Mine", "Player");
  engine::SceneObject* blast = world().find("Blast");
  ASSERT_NE(blast, nullptr) << "the explosion has left the zone";
  EXPECT_EQ(blast->parent(), nullptr);
  EXPECT_TRUE(blast->activeSelf());
  EXPECT_NEAR(glm::distance(blast->transform().position(), where), 0.0f, 1e-4);
  EXPECT_TRUE(active("Level1/Mine")) << "the zone itself is left as it was";

  // A second entry must neither hide the released blast nor put another in its place.
  enter("Mine", "Player");
  EXPECT_EQ(world().find("Blast"), blast);
  EXPECT_TRUE(blast->activeSelf());
  EXPECT_FALSE(failed());
}

// The gutter scene starts at 0 s and the gate scene at 3 s. The level is open at 5.9 s and
// complete at 6.1 s, so the later scene neither hastens nor delays the first one's completion.
TEST_F(DestinationTest, AGutterSceneHidesTheGameAndCompletesTheLevelSixSecondsLaterOnce) {
  zone("Scene").startGutterScene();
  EXPECT_FALSE(screenLayerOn());
  EXPECT_FALSE(active("MainCam"));
  seconds(3.0f);
  zone("Scene").startGateScene();
  seconds(2.9f);
  EXPECT_FALSE(completed());
  seconds(0.2f);
  EXPECT_TRUE(completed());
  EXPECT_TRUE(screenLayerOn());
  EXPECT_FALSE(active("MainCam")) << "the main camera stays off";
  // At 9.1 s both scenes have logged their own completion, yet the level itself has been completed
  // only once.
  seconds(3.0f);
  EXPECT_EQ(logged("DP Complete"), 2u);
  EXPECT_EQ(logged("Level Complete"), 1u);
}

// Unlike the gutter scene this one leaves the main camera on and does not end the level. The
// checks at 6.4 s and 6.6 s enclose the moment the game returns and the hospital appears.
TEST_F(DestinationTest, TheStretcherSceneLeadsOnToTheHospitalAfterSixAndAHalfSeconds) {
  zone("Scene").startStretcherScene();
  EXPECT_FALSE(screenLayerOn());
  EXPECT_TRUE(active("MainCam"));
  seconds(6.4f);
  EXPECT_FALSE(active("Level1/Hospital"));
  EXPECT_EQ(logged("returnToGame"), 0u);
  seconds(0.2f);
  EXPECT_EQ(logged("returnToGame"), 1u);
  EXPECT_TRUE(active("Level1/Hospital"));
  EXPECT_TRUE(dialogUp());
  EXPECT_EQ(dialogText(), "Now Drive to The City Central Hospital");
  EXPECT_FALSE(screenLayerOn()) << "hidden again while the message is up";
  // The message appears at about 6.5 s and needs about 4.7 s to go, so it is gone by about 11.2 s;
  // this step ends at 11.3 s.
  seconds(4.7f);
  EXPECT_FALSE(dialogUp());
  EXPECT_TRUE(screenLayerOn());
  EXPECT_FALSE(completed());
  EXPECT_FALSE(failed());
}

TEST_F(DestinationTest, KeepingTheGameOnRepeatsEveryNineSecondsAlsoAfterTheEnd) {
  zone("Scene").Complete2();
  zone("Scene").Complete();
  ASSERT_TRUE(completed());
  // Both objects are switched off by hand, so finding them on again after 9.1 s can only be the
  // work of the repeating operation, which the completed level has not stopped.
  object("MainCam").setActive(false);
  object("Canvas").setActive(false);
  seconds(8.9f);
  EXPECT_FALSE(active("MainCam"));
  seconds(0.2f);
  EXPECT_TRUE(active("MainCam"));
  EXPECT_TRUE(screenLayerOn());
  EXPECT_TRUE(active("Player"));
}

TEST_F(DestinationTest, TheTestOperationMarksTheHelicopterInTheAir) {
  zone("Scene").test();
  EXPECT_TRUE(GameConstants::of(world()).isHeliInAir);
}

// Which end comes first, from the moment each is set going: traffic in
// the no-entry zone (due 1 s later), the parking spot (4 s) and a gutter
// cut-scene (6 s). A negative time: that end is not set going.
struct RaceCase {
  const char* name;
  float enemyAt;
  float parkAt;
  float cutSceneAt;
  bool completes;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RaceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RaceCase& c, std::ostream* out) { *out << c.name; }

class EndRaceTest : public DestinationTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(EndRaceTest, TheFirstEndDueWinsAndTheOthersAreIgnored) {
  const RaceCase& c = GetParam();
  bool enemy = false, parked = false, cutScene = false;
  // Twelve seconds outlast the latest due time in the table, 5.5 + 1 = 6.5 s, so a losing end also
  // gets its chance to act wrongly.
  for (float t = 0.0f; t < 12.0f; t += gameplay_test::kFrame) {
    // The comma operator calls the void function and then yields true, which sets the flag so that
    // each end is set going once. A negative time never passes the first test.
    if (!enemy && c.enemyAt >= 0 && t >= c.enemyAt) enemy = (enemyEnters("NoEntry"), true);
    if (!parked && c.parkAt >= 0 && t >= c.parkAt) parked = (park(), true);
    if (!cutScene && c.cutSceneAt >= 0 && t >= c.cutSceneAt) cutScene = (zone("Scene").startGutterScene(), true);
    frames(1);
  }
  EXPECT_EQ(completed(), c.completes);
  EXPECT_EQ(failed(), !c.completes);
  // Counting both messages together catches a later end that still ran although the panels look
  // right.
  EXPECT_EQ(logged("Level Complete") + logged("Game Over"), 1u);
}

// The winner is the smallest start plus delay. In ParkingBeforeTraffic parking is due at 0 + 4 = 4
// s and traffic at 3.5 + 1 = 4.5 s, so the level completes; in TrafficDuringTheCutScene traffic is
// due at 4 + 1 = 5 s, ahead of the cut-scene's 6 s. The winner leads by at least half a second, so
// frame rounding cannot change the result. The names become test names and must be unique, without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Ends, EndRaceTest,
    ::testing::Values(RaceCase{"TrafficBeforeParking", 0.0f, 0.0f, -1, false},
                      RaceCase{"ParkingBeforeTraffic", 3.5f, 0.0f, -1, true},
                      RaceCase{"CutSceneBeforeTraffic", 5.5f, -1, 0.0f, true},
                      RaceCase{"TrafficDuringTheCutScene", 4.0f, -1, 0.0f, false},
                      RaceCase{"ParkingDuringTheCutScene", -1, 1.0f, 0.0f, true},
                      RaceCase{"CutSceneBeforeTrafficAndParking", 5.5f, 2.5f, 0.0f, true},
                      RaceCase{"TrafficBeforeCutSceneAndParking", 0.5f, 0.0f, 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace levelrun_test
