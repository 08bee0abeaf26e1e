// The headless cost of one frame of the gameplay scene (all sixty levels
// loaded, level 1 in play): while the car drives, after it parked, and after
// it crashed into an obstacle.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "Assets/Scripts/ScriptTypes.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<engine::World> startLevelOne(benchmark::State& state) {
  GameConstants::activeLevel = 1;
  GameConstants::isLevelComplete = false;
  LevelManager::setLaunchTestMode(LevelManager::TestMode{1, 1});
  engine::WorldSettings settings;
  settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
  auto world = std::make_unique<engine::World>(settings);
  if (!world->loadSceneNow("GamePlay")) {
    state.SkipWithError("the gameplay scene does not load");
    return nullptr;
  }
  world->advance(1.0f, kFrame);  // the car settles on its suspension
  world->input().pressKey("up");
  return world;
}

void LevelFrameWhileDriving(benchmark::State& state) {
  auto world = startLevelOne(state);
  if (!world) return;
  world->advance(1.0f, kFrame);
  engine::SceneObject* car = world->findWithTag("Player");
  const engine::Vec3 from = car ? car->transform().position() : engine::Vec3(0.0f);
  for (auto _ : state) world->step(kFrame);
  state.counters["objects"] = static_cast<double>(world->objects().size());
  // Shows that the car was driving while timed.
  if (car) state.counters["metresDriven"] = glm::length(car->transform().position() - from);
}
// Two seconds of frames from a fresh start each time: the car reaches the spot after about six.
BENCHMARK(LevelFrameWhileDriving)->Unit(benchmark::kMicrosecond)->Iterations(120)->Repetitions(5);

// Steps frames until `ended` says so, at most 20 s; false when it never did.
template <class Ended>
bool runUntil(engine::World& world, Ended&& ended) {
  for (float t = 0.0f; t < 20.0f && !ended(); t += kFrame) world.step(kFrame);
  return ended();
}

void LevelFrameAfterParking(benchmark::State& state) {
  auto world = startLevelOne(state);
  if (!world) return;
  if (!runUntil(*world, [] { return engine::Log::shared().contains("Level Complete"); })) {
    state.SkipWithError("level 1 did not end");
    return;
  }
  world->input().releaseKey("up");
  for (auto _ : state) world->step(kFrame);
}
BENCHMARK(LevelFrameAfterParking)->Unit(benchmark::kMicrosecond);

void LevelFrameAfterACrash(benchmark::State& state) {
  auto world = startLevelOne(state);
  if (!world) return;
  world->input().pressKey("left");
  if (!runUntil(*world, [] { return engine::Log::shared().countPrefix("player triggered ") > 0; })) {
    state.SkipWithError("the car hit nothing");
    return;
  }
  world->advance(3.0f, kFrame);  // the level fails and its panel opens
  for (auto _ : state) world->step(kFrame);
}
BENCHMARK(LevelFrameAfterACrash)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::shared().setEcho(nullptr);
  registerScriptTypes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  LevelManager::setLaunchTestMode(std::nullopt);
  return 0;
}
