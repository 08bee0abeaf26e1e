/*
 * Times two separate costs of getting car models on screen: reading one glTF file from disk on
 * every pass, and creating twenty scene objects that show a model requested from the library
 * beforehand.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/World.h"
#include "platform/model/GltfReader.h"
#include "platform/model/ModelLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(PARKING_SOURCE_DIR) / "Assets";

void BM_ReadVehicleModel(benchmark::State& state) {
  const auto file = kAssets / "Models" / "vehicles" / "saloon.gltf";
  for (auto _ : state) {
    const ModelReadResult result = readGltfModel(file, "Models/vehicles/saloon");
    // The rest of the pass still runs after a failed read; the model pointer is then null.
    if (!result.model) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result.model.get());
  }
}
BENCHMARK(BM_ReadVehicleModel)->Unit(benchmark::kMicrosecond);

// Twenty parked cars of one cached model placed as scene objects.
void BM_PlaceTwentyParkedCars(benchmark::State& state) {
  WorldSettings settings;
  settings.assetRoot = kAssets;
  World world(settings);
  // Requested ahead of the loop so that the first load falls outside the timed passes.
  ModelLibrary::of(world).get("Models/traffic/compact_blue");
  for (auto _ : state) {
    SceneObject& lot = world.createObject("Lot");
    for (int i = 0; i < 20; ++i) world.createObject("Car", &lot).addComponent<MeshRenderer>().setModel("Models/traffic/compact_blue");
    // Clearing the lot away is kept off the clock, so the figure covers placing the cars alone.
    state.PauseTiming();
    world.destroy(lot);
    world.step(0.02f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlaceTwentyParkedCars)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
