#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastVehicle.h"
#include "tests/platform_physics/PhysicsScene.h"

namespace engine {
namespace {

using physics_test::PhysicsScene;
using physics_test::TestCar;

struct RunResult {
  std::vector<float> numbers;
  std::size_t eventCount = 0;
};

// Twenty seconds of a car weaving through falling crates and a trigger.
RunResult simulateLot() {
  PhysicsScene scene;
  scene.addGround();
  const BodyId zone = scene.addBody(BodyType::Static, {0.0f, 0.5f, 20.0f});
  scene.addBox(zone, {2.0f, 0.5f, 2.0f}, 10, true);
  std::vector<BodyId> crates;
  for (int i = 0; i < 6; ++i) {
    const BodyId crate =
        scene.addBody(BodyType::Dynamic, {static_cast<float>(i % 3) - 1.0f, 2.0f + static_cast<float>(i), 12.0f});
    scene.addBox(crate, glm::vec3(0.4f), 20 + static_cast<std::uint64_t>(i));
    crates.push_back(crate);
  }
  const TestCar car = TestCar::onGround(scene.world);
  RaycastVehicle& vehicle = *scene.world.vehicle(car.vehicleId);

  for (int step = 0; step < 1000; ++step) {
    const float t = static_cast<float>(step) * physics_test::kStepSeconds;
    vehicle.setEngineForce(t < 12.0f ? 2500.0f : -1500.0f);
    vehicle.setSteering(0.1f * std::sin(2.0f * t));
    vehicle.setBrakeForce(t > 18.0f ? 5000.0f : 0.0f);
    scene.step();
  }

  RunResult result;
  auto record = [&](BodyId body) {
    const glm::vec3 p = scene.world.position(body);
    const glm::quat q = scene.world.rotation(body);
    const glm::vec3 v = scene.world.linearVelocity(body);
    const glm::vec3 w = scene.world.angularVelocity(body);
    result.numbers.insert(result.numbers.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z});
  };
  record(car.chassis);
  for (BodyId crate : crates) record(crate);
  result.eventCount = scene.events.size();
  return result;
}

// FNV-1a over the bits of every number and the event count.
std::uint64_t hashOf(const RunResult& run) {
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&](const void* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      hash ^= static_cast<const unsigned char*>(data)[i];
      hash *= 1099511628211ull;
    }
  };
  mix(run.numbers.data(), run.numbers.size() * sizeof(float));
  const std::uint64_t events = run.eventCount;
  mix(&events, sizeof events);
  return hash;
}

std::string hex(std::uint64_t value) {
  std::ostringstream out;
  out << "0x" << std::hex << value;
  return out.str();
}

// The final state of the long run, as this build of the engine and Bullet
// computes it. Any change to the simulation's results changes it: when the
// change is meant, put the new value here in the same commit.
constexpr std::uint64_t kLotFinalStateHash = 0xc8effc59fc8d1de7;

TEST(PhysicsDeterminism, TheLongRunEndsInTheStoredState) {
  const RunResult run = simulateLot();
  EXPECT_EQ(hex(hashOf(run)), hex(kLotFinalStateHash))
      << "the simulation's results changed; if that is meant, update kLotFinalStateHash";
}

TEST(PhysicsDeterminism, TheSameInputsGiveTheSameBitsEveryRun) {
  const RunResult first = simulateLot();
  const RunResult second = simulateLot();

  ASSERT_EQ(first.numbers.size(), second.numbers.size());
  EXPECT_EQ(std::memcmp(first.numbers.data(), second.numbers.data(), first.numbers.size() * sizeof(float)), 0);
  EXPECT_EQ(first.eventCount, second.eventCount);
  EXPECT_GT(first.eventCount, 6u) << "the run did collide and trigger";
}

}  // namespace
}  // namespace engine
