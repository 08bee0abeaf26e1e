#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastVehicle.h"
#include "tests/platform_physics/PhysicsScene.h"

namespace engine {
namespace {

using physics_test::kStepSeconds;
using physics_test::PhysicsScene;
using physics_test::TestCar;

// A parking lot: the ground, 50 static boxes in two rows along its sides and
// 20 trigger zones on a ring that the car drives round and round, so the
// step includes trigger enters and exits.
void BM_PhysicsStepParkingLot(benchmark::State& state) {
  PhysicsScene scene;
  scene.addGround();
  for (int i = 0; i < 50; ++i) {
    const float x = -30.0f + 2.5f * static_cast<float>(i % 25);
    const float z = i < 25 ? -20.0f : 20.0f;
    const BodyId box = scene.addBody(BodyType::Static, {x, 0.75f, z});
    scene.addBox(box, {1.0f, 0.75f, 2.0f}, 1000 + static_cast<std::uint64_t>(i));
  }
  // The car steered at 0.3 rad circles with a radius of about 8 m around x = 8.
  for (int i = 0; i < 20; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 20.0f;
    const BodyId zone = scene.addBody(BodyType::Static, {8.0f - 8.0f * std::cos(angle), 0.5f, 8.0f * std::sin(angle)});
    scene.addBox(zone, {0.5f, 0.5f, 0.5f}, 2000 + static_cast<std::uint64_t>(i), true);
  }
  const TestCar car = TestCar::onGround(scene.world);
  RaycastVehicle& vehicle = *scene.world.vehicle(car.vehicleId);
  vehicle.setEngineForce(1500.0f);
  vehicle.setSteering(0.3f);
  scene.stepSeconds(5.0f);

  double events = 0;
  for (auto _ : state) {
    scene.world.step(kStepSeconds);
    events += static_cast<double>(scene.world.takeEvents().size());
  }
  state.counters["eventsPerStep"] = benchmark::Counter(events, benchmark::Counter::kAvgIterations);
  state.counters["carHeightMetres"] = scene.world.position(car.chassis).y;
  state.counters["carSpeedKmh"] = vehicle.speedKmh();
}
BENCHMARK(BM_PhysicsStepParkingLot)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
