#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "tools/drives/RouteDriver.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace e2e {

// The shipped gameplay scene started on one level in the level loader's test
// mode with vehicle 1, a second played, and the player's car found.
class LevelDriveFixture : public ::testing::Test {
 public:
  // Every level number, for tests over all of them (INSTANTIATE_TEST_SUITE_P).
  static auto everyLevel() { return ::testing::Range(1, LevelManager::kLevelCount + 1); }

 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  ~LevelDriveFixture() override {
    world.reset();
  }

  // The one place these tests load the shipped gameplay scene on a level.
  // `beforeLoad` sees the fresh world first (to write the store as a player's
  // earlier runs left it).
  void startLevel(int level, const std::function<void(engine::World&)>& beforeLoad = {}) {
    engine::Log::shared().clear();
    engine::WorldSettings settings;
    settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
    world = std::make_unique<engine::World>(settings);
    LevelManager::setLaunchTestMode(*world, LevelManager::TestMode{level, 1});
    if (beforeLoad) beforeLoad(*world);
    ASSERT_TRUE(world->loadSceneNow("GamePlay"));
    world->advance(1.0f, kFrame);
    car = world->findWithTag("Player");
    ASSERT_NE(car, nullptr);
  }

  // The stored route of `level` (tests/e2e/LevelRoutes.json).
  static LevelRoute routeOf(int level) {
    const auto routes = readLevelRoutes(PARKING_SOURCE_DIR "/tests/e2e/LevelRoutes.json");
    const auto found = std::find_if(routes.begin(), routes.end(), [&](const auto& r) { return r.level == level; });
    EXPECT_NE(found, routes.end()) << "no route for level " << level;
    return found == routes.end() ? LevelRoute{} : *found;
  }

  std::unique_ptr<engine::World> world;
  engine::SceneObject* car = nullptr;
};

}  // namespace e2e
