/*
 * Drives a simulated car along a stored route for each pairing of level and vehicle and checks
 * from the log that the level ends as it should. The fixture builds a world whose launch test mode
 * names the pair, and the test then loads the scene, lets a RouteDriver step it frame by frame,
 * and reads the outcome. Log lines are the main evidence, so the log is cleared before each world
 * is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/gameplay/Obstacles.h"
#include "tools/drives/RouteDriver.h"
#include "platform/log/Log.h"
#include "platform/core/World.h"

namespace e2e {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Simulated seconds, not real ones: at 60 frames a second this allows about 7200 steps before the
// drive is given up.
constexpr float kLevelTimeLimitSeconds = 120.0f;

const std::vector<LevelRoute>& routes() {
  // A function-local static, so the file is read once per process and iterators from separate
  // calls to routes() belong to the same vector.
  static const std::vector<LevelRoute> all = readLevelRoutes(PARKING_SOURCE_DIR "/tests/e2e/LevelRoutes.json");
  return all;
}

constexpr int kVehicleCount = 7;

// A level and the vehicle that drives it.
class EveryLevel : public ::testing::TestWithParam<std::tuple<int, int>> {
 protected:
  EveryLevel() {
    engine::Log::shared().clear();
    engine::WorldSettings settings;
    settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
    world = std::make_unique<engine::World>(settings);
    // Must precede the scene load in the test, which names no level or vehicle itself.
    LevelManager::setLaunchTestMode(*world, LevelManager::TestMode{level(), vehicle()});
  }
  ~EveryLevel() override { world.reset(); }
  static int level() { return std::get<0>(GetParam()); }
  static int vehicle() { return std::get<1>(GetParam()); }

  std::unique_ptr<engine::World> world;
};

// Each vehicle, driven along the level's route as a player would, parks in
// the spot (or reaches the place where a cut-scene ends the level) without
// touching anything, and the level completes.
TEST_P(EveryLevel, CanBeDrivenIntoItsSpot) {
  // The local hides the fixture's static function of the same name, hence the qualified call.
  const int level = EveryLevel::level();
  const auto found = std::find_if(routes().begin(), routes().end(), [&](const auto& r) { return r.level == level; });
  ASSERT_NE(found, routes().end()) << "no route for level " << level;
  ASSERT_TRUE(world->loadSceneNow("GamePlay"));
  world->advance(1.0f, kFrame);
  engine::SceneObject* car = world->findWithTag("Player");
  ASSERT_NE(car, nullptr);

  RouteDriver driver(*world, *car, *found);
  auto& log = engine::Log::shared();
  float t = 0.0f;
  // Without a trailing space the prefix matches both the bare line and those that go on to name
  // something, so a touch ends the drive as well.
  auto ended = [&] { return log.countPrefix("player triggered") > 0 || log.count(found->finish) > 0; };
  for (; t < kLevelTimeLimitSeconds && !ended(); t += kFrame) driver.step(kFrame);
  const engine::Vec3 at = car->transform().position();
  std::ostringstream where;
  // On a touch, the obstacle that was touched: it is about to fail the level.
  for (engine::SceneObject* o : world->objects()) {
    const auto* obstacle = o->getComponent<Obstacles>();
    if (obstacle && obstacle->isInvoking("LevelFail")) where << "touched " << o->path() << "; ";
  }
  where << "level " << level << ", vehicle " << vehicle() << ": car at (" << at.x << ", " << at.z << ") after " << t << " s, next route point "
        << driver.nextPoint() << (driver.waiting() ? " (waiting)" : "");
  ASSERT_EQ(log.count(found->finish), 1u) << "never reached its end; " << where.str();
  // The trailing space leaves out the bare "player triggered" line, so parking in the spot is not
  // counted as a touch.
  EXPECT_EQ(log.countPrefix("player triggered "), 0u) << "touched an obstacle; " << where.str();
  RecordProperty("drivenSeconds", std::to_string(t));
  // Completion follows the finish after a delay, so the world runs on before the final checks.
  world->advance(4.2f, kFrame);
  EXPECT_EQ(log.count("Level Complete"), 1u) << where.str();
  EXPECT_EQ(log.count("Game Over"), 0u) << where.str();
  EXPECT_EQ(GameConstants::of(*world).activeLevel, level + 1);
}

// Range leaves out its end value, hence the + 1 on both counts.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel,
                         ::testing::Combine(::testing::Range(1, LevelManager::kLevelCount + 1),
                                            ::testing::Range(1, kVehicleCount + 1)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Vehicle" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace e2e
