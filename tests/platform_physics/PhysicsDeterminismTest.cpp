#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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
    result.numbers.insert(result.numbers.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  };
  record(car.chassis);
  for (BodyId crate : crates) record(crate);
  result.eventCount = scene.events.size();
  return result;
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
