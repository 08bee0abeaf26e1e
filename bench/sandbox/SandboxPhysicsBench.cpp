// The headless cost of the sandbox lot's physics: one fixed step of 0.02 s
// with the player's car driving through the real scene file (parked cars,
// kerbs, cones), measured through the engine's frame loop.
#include <benchmark/benchmark.h>

#include "Assets/Scripts/ScriptTypes.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

void SandboxFixedStep(benchmark::State& state) {
  engine::WorldSettings settings;
  settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
  engine::World world(settings);
  if (!world.loadSceneNow("Sandbox")) {
    state.SkipWithError("the sandbox scene does not load");
    return;
  }
  world.input().pressKey("up");
  world.advance(1.0f, 0.02f);  // settle the car on its wheels and get it rolling
  for (auto _ : state) {
    // One frame of exactly one fixed step: behaviours, physics, events.
    world.step(0.02f);
  }
  state.counters["objects"] = static_cast<double>(world.objects().size());
}
BENCHMARK(SandboxFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::shared().setEcho(nullptr);
  registerScriptTypes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
