/*
 * Plays mission levels to "Level Complete" or "Game Over" and checks what each mission adds:
 * checkpoints, mines, scenes that take over the camera, a van racing the player. start() must come
 * first, because it sets the level that route() and piece() work from. Tests that follow the route
 * use driveUntil(), which stops at a given log line; the mine hit and the van step the world
 * themselves. Results are read from the shared log and from which scene objects are active.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "LevelDriveFixture.h"
#include "tools/drives/RouteDriver.h"
#include "platform/audio/AudioSource.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace e2e {
namespace {

// These numbers are tied to the scene's content: the tests look up Checkpoint1 to 4 under level
// 31, Mine1 to 4 under level 32 and GutterScene under level 34.
constexpr int kRouteLevel = 31;
constexpr int kMineLevel = 32;
constexpr int kGutterLevel = 34;
constexpr int kStretcherLevel = 41;

// The shipped gameplay scene started on a mission level, its car driven
// along the level's route as the every-level drive does.
class MissionLevelDrive : public LevelDriveFixture {
 protected:
  void start(int level) {
    level_ = level;
    startLevel(level);
  }

  LevelRoute route() const { return routeOf(level_); }
  engine::SceneObject* piece(const std::string& name) {
    return world->find("Level" + std::to_string(level_) + "/" + name);
  }
  // A piece that does not exist counts as not shown, and so does one whose parent is inactive.
  bool shown(const std::string& name) {
    engine::SceneObject* o = piece(name);
    return o && o->activeInHierarchy();
  }
  std::string dialogText() { return world->find("DialogCanvas/Dialog/Message")->getComponent<engine::Text>()->text; }
  std::size_t logged(const std::string& line) { return engine::Log::shared().count(line); }
  // Drives along the route, calling `each` every frame, until `line` is logged.
  template <class Each>
  bool driveUntil(const std::string& line, float seconds, Each each) {
    // The driver is new on each call, so it takes the route from its beginning. If the line is
    // already in the log, no frame runs and the result is true.
    RouteDriver driver(*world, *car, route());
    for (float t = 0.0f; t < seconds && logged(line) == 0; t += kFrame) {
      driver.step(kFrame);
      each();
    }
    return logged(line) > 0;
  }

  int level_ = 0;
};

TEST_F(MissionLevelDrive, TheRouteShowsOneCheckpointAtATimeAndThenTheSpot) {
  start(kRouteLevel);
  EXPECT_NE(dialogText().find("checkpoint"), std::string::npos) << dialogText();
  EXPECT_TRUE(shown("Checkpoint1"));
  EXPECT_FALSE(shown("Checkpoint2"));
  EXPECT_FALSE(shown("ParkingSpot1"));

  std::vector<std::string> seen;
  auto watch = [&] {
    std::string now;
    for (int k = 1; k <= 4; ++k)
      if (shown("Checkpoint" + std::to_string(k))) now += "Checkpoint" + std::to_string(k) + " ";
    if (shown("ParkingSpot1")) now += "ParkingSpot1 ";
    // Only changes are recorded, and an entry names everything shown in that frame. Two
    // checkpoints up together, or a frame with none, would add an entry of its own and break the
    // comparison below.
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  };
  ASSERT_TRUE(driveUntil("player triggered", 90.0f, watch)) << "never parked";
  const std::vector<std::string> expected{"Checkpoint1 ", "Checkpoint2 ", "Checkpoint3 ", "Checkpoint4 ",
                                          "ParkingSpot1 "};
  EXPECT_EQ(seen, expected);
  world->advance(4.2f, kFrame);
  EXPECT_EQ(logged("Level Complete"), 1u);
  EXPECT_EQ(logged("Game Over"), 0u);
}

TEST_F(MissionLevelDrive, TheMinefieldCanBeCrossedWithoutSettingOffAMine) {
  start(kMineLevel);
  ASSERT_TRUE(driveUntil("player triggered", 90.0f, [] {})) << "never parked";
  world->advance(4.2f, kFrame);
  EXPECT_EQ(logged("Level Complete"), 1u);
  // A mine that has not gone off still has its Blast beneath it; after an explosion the next test
  // finds that object by its bare name.
  for (int k = 1; k <= 4; ++k) EXPECT_NE(piece("Mine" + std::to_string(k) + "/Blast"), nullptr) << "mine " << k << " went off";
}

TEST_F(MissionLevelDrive, DrivingOntoAMineBlowsItUpAudiblyAndFailsTheLevel) {
  start(kMineLevel);
  // Holding the key instead of following the route takes the car onto a mine rather than past
  // them.
  world->input().pressKey("up");
  for (float t = 0.0f; t < 10.0f && world->find("Blast") == nullptr; t += kFrame) world->step(kFrame);
  world->input().releaseKey("up");
  engine::SceneObject* blast = world->find("Blast");
  ASSERT_NE(blast, nullptr) << "no mine went off; the car is at z = " << car->transform().position().z;
  EXPECT_TRUE(blast->activeSelf());
  EXPECT_EQ(blast->getComponent<engine::AudioSource>()->clip, "explosion");
  EXPECT_EQ(blast->getComponent<engine::AudioSource>()->playCount(), 1);
  world->advance(0.2f, kFrame);
  EXPECT_GT(world->find("Blast/Fireball")->transform().localScale().x, 1.0f) << "the fireball is swelling";
  EXPECT_TRUE(car->getComponent<engine::Rigidbody>()->isKinematic()) << "the car stops on the mine";
  world->advance(3.0f, kFrame);
  EXPECT_EQ(logged("Game Over"), 1u);
  EXPECT_TRUE(world->find("Canvas/LevelFailPanel")->activeInHierarchy());
}

TEST_F(MissionLevelDrive, TheGutterSceneTakesTheCameraAndCompletesTheLevel) {
  start(kGutterLevel);
  ASSERT_TRUE(driveUntil("DestinationPoint: entered by 'Player', zone 'Untagged'", 60.0f, [] {}));
  world->advance(0.1f, kFrame);
  EXPECT_FALSE(world->find("MainCam")->activeSelf());
  EXPECT_TRUE(shown("GutterScene/Camera"));
  EXPECT_FALSE(world->find("Canvas")->activeSelf());
  // With the 0.1 s above this makes 5.9 s, just short of the scene's 6 s; the next 0.2 s brings it
  // to 6.1 s and over the end.
  world->advance(5.8f, kFrame);
  EXPECT_EQ(logged("Level Complete"), 0u) << "the scene runs 6 s";
  world->advance(0.2f, kFrame);
  EXPECT_EQ(logged("Level Complete"), 1u);
  EXPECT_TRUE(world->find("Canvas/LevelCompletePanel")->activeInHierarchy());
}

TEST_F(MissionLevelDrive, TheStretcherSceneSendsTheCarOnToTheHospital) {
  start(kStretcherLevel);
  EXPECT_FALSE(shown("ParkingSpot1"));
  bool hospitalMessage = false;
  ASSERT_TRUE(driveUntil("player triggered", 90.0f, [&] {
    // Latched with |= because the message need only be up for some frames of the drive. The text
    // alone is not enough, as a closed dialog can still hold it.
    hospitalMessage |= dialogText() == "Now Drive to The City Central Hospital" && world->find("DialogCanvas/Dialog")->activeSelf();
  })) << "never parked at the hospital";
  EXPECT_TRUE(hospitalMessage);
  EXPECT_EQ(logged("returnToGame"), 1u);
  world->advance(4.2f, kFrame);
  EXPECT_EQ(logged("Level Complete"), 1u);
  EXPECT_EQ(logged("Game Over"), 0u);
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// Unnamed namespaces in one source file are the same namespace, so the fixture above is usable
// here.
constexpr int kNoEntryLevel = 45;

TEST_F(MissionLevelDrive, TheVanReachingTheNoEntryZoneFailsALevelNotYetParked) {
  start(kNoEntryLevel);
  // The player's car gets no input: the van alone has to end the level, within 70 s.
  for (float t = 0.0f; t < 70.0f && logged("Game Over") == 0; t += kFrame) world->step(kFrame);
  EXPECT_EQ(logged("Game Over"), 1u) << "the van is at z = " << piece("DeliveryVan")->transform().position().z;
  // Ties the failure to the van's arrival rather than to some other way of losing.
  EXPECT_EQ(logged("DestinationPoint: entered by 'Enemy', zone 'End'"), 1u);
  EXPECT_TRUE(world->find("Canvas/LevelFailPanel")->activeInHierarchy());
}

}  // namespace
}  // namespace e2e
