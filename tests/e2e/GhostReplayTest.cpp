/*
 * Drives level 1 along its stored route, restarts the level, and checks that the ghost repeats the
 * drive while the player's car stands still. The first run records the car's position at one frame
 * and the drive's length. The second run is measured against both, so frames in both runs are
 * counted from the scene's load. The shared log shows what was touched and completed, and is
 * cleared between the runs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/ghost/GhostCar.h"
#include "Assets/Scripts/ghost/GhostFile.h"
#include "LevelDriveFixture.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace e2e {
namespace {

// Frames from the scene's load to the moment compared between the two runs.
constexpr int kComparedFrame = 240;

class GhostReplay : public LevelDriveFixture {
 protected:
  // Looks the ghost up on each call, so it also finds the one in the reloaded scene.
  GhostCar& ghost() { return *world->find("Ghost")->getComponent<GhostCar>(); }
};

TEST_F(GhostReplay, ACompletedLevelLeavesAGhostThatDrivesItAgainTouchingNothing) {
  startLevel(1);  // one second played
  const LevelRoute route = routeOf(1);
  RouteDriver driver(*world, *car, route);
  auto& log = engine::Log::shared();
  engine::Vec3 carAtComparedFrame{0.0f};
  int frame = static_cast<int>(1.0f / kFrame);
  // Gives up after 7200 frames, two minutes at 60 a second, if the finish line never appears in
  // the log.
  for (; frame < 120 * 60 && log.count(route.finish) == 0; ++frame) {
    driver.step(kFrame);
    // After this step frame + 1 frames have been played, hence the offset.
    if (frame + 1 == kComparedFrame) carAtComparedFrame = car->transform().position();
  }
  ASSERT_EQ(log.countPrefix("player triggered "), 0u) << "touched an obstacle";
  world->advance(4.2f, kFrame);
  ASSERT_EQ(log.count("Level Complete"), 1u);
  const std::filesystem::path file = GhostFile::pathFor(world->settings().dataDir, 1);
  ASSERT_TRUE(std::filesystem::exists(file));
  const float driveSeconds = static_cast<float>(frame) * kFrame;

  world->find("GameManager")->getComponent<GamePlayManager>()->restartGame();
  world->step(kFrame);  // the scene loads again at the end of this frame
  // Cleared so that the counts at the end cover the second run alone.
  log.clear();
  world->advance(static_cast<float>(kComparedFrame) * kFrame, kFrame);

  engine::SceneObject& ghostObject = *world->find("Ghost");
  ASSERT_TRUE(ghost().keptDrive());
  EXPECT_TRUE(ghost().shown());
  EXPECT_LT(glm::distance(ghostObject.transform().position(), carAtComparedFrame), 0.15f)
      << "where the car was as long after the start";
  // The player is looked up by tag because `car` was found before the scene loaded again.
  EXPECT_GT(glm::distance(ghostObject.transform().position(), world->findWithTag("Player")->transform().position()), 1.0f)
      << "the player's car has not moved: the ghost drives beside it";
  EXPECT_TRUE(ghostObject.getComponentsInChildren<engine::Collider>(true).empty());
  EXPECT_TRUE(ghostObject.getComponentsInChildren<engine::Rigidbody>(true).empty());
  const auto* body = world->find("Ghost/Body")->getComponent<engine::MeshRenderer>();
  EXPECT_EQ(body->model, world->find("Player/Saloon")->getComponent<engine::MeshRenderer>()->model) << "vehicle 1 drove it";
  EXPECT_LT(body->material()->colour.w, 1.0f) << "drawn translucent";

  // The ghost parks where the drive did; the player's run goes on untouched.
  world->advance(driveSeconds + 5.0f - static_cast<float>(kComparedFrame) * kFrame, kFrame);
  // For a 30 s drive the advance is 31 s, which ends 35 s after the reload, 5 s past the drive's
  // end.
  EXPECT_FALSE(ghost().shown()) << "gone at its drive's end";
  EXPECT_EQ(log.countPrefix("player triggered"), 0u);
  EXPECT_EQ(log.count("Level Complete"), 0u);
  EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
}  // namespace e2e
