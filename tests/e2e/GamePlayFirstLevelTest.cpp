/*
 * Drives the car into the level 1 spot with nothing but the throttle held and checks that the
 * level completes and progress is saved. The fixture sets the launch test mode before the scene is
 * loaded; the test then steps frames until the expected lines turn up in the log.
 */
#include <gtest/gtest.h>

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/log/Log.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The real gameplay scene, started straight into level 1 as the command
// line's test mode does, driven by holding the throttle key.
class GamePlayFirstLevel : public ::testing::Test {
 protected:
  GamePlayFirstLevel() {
    // The log outlives a single test, so lines left from an earlier one could satisfy a wait at
    // once.
    engine::Log::shared().clear();
    engine::WorldSettings settings;
    settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
    world = std::make_unique<engine::World>(settings);
    LevelManager::setLaunchTestMode(*world, LevelManager::TestMode{1, 1});
  }
  ~GamePlayFirstLevel() override { world.reset(); }

  // Steps frames until `line` is in the log or `seconds` have passed.
  bool runUntilLogged(const std::string& line, float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
      if (engine::Log::shared().contains(line)) return true;
      world->step(kFrame);
    }
    // The loop looks before it steps, so a line logged in its last frame is found here.
    return engine::Log::shared().contains(line);
  }

  std::unique_ptr<engine::World> world;
};

TEST_F(GamePlayFirstLevel, DrivingIntoTheSpotCompletesTheLevelAndSavesProgress) {
  ASSERT_TRUE(world->loadSceneNow("GamePlay"));
  world->advance(1.0f, kFrame);  // the loader places the car, which settles on its suspension
  engine::SceneObject* player = world->findWithTag("Player");
  ASSERT_NE(player, nullptr) << "the loader activated the vehicle";
  // Taken after the car has settled, so the distance below is driving alone.
  const float startZ = player->transform().position().z;

  world->input().pressKey("up");
  ASSERT_TRUE(runUntilLogged("player triggered", 10.0f))
      << "the car never reached the spot, it is at z = " << player->transform().position().z;
  world->input().releaseKey("up");
  EXPECT_GT(player->transform().position().z - startZ, 10.0f) << "driven there, not placed";
  // Reaching the spot makes the body kinematic, so forces no longer move the car.
  EXPECT_TRUE(player->getComponent<engine::Rigidbody>()->isKinematic());
  // The trailing space keeps the bare line for the spot out of the count.
  EXPECT_EQ(engine::Log::shared().countPrefix("player triggered "), 0u) << "no obstacle was touched";

  ASSERT_TRUE(runUntilLogged("Level Complete", 4.5f));
  EXPECT_EQ(GameConstants::of(*world).activeLevel, 2);
  EXPECT_EQ(engine::Store(engine::WorldStore::of(*world).path()).getInt("unlockedLevels"), 2);
  EXPECT_TRUE(world->find("Canvas/LevelCompletePanel")->activeSelf());
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

}  // namespace
