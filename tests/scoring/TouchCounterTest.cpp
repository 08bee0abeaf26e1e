/*
 * Builds a small physics scene for each case, moves a car through it and compares the hit count
 * with the touches expected. The car first settles on the ground and the count must still be 0;
 * only then is it driven or carried forward. Each touch must also leave one line in the log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <ostream>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "tests/common/TestCaseNames.h"

namespace {

constexpr float kFrame = 0.02f;

// A car's body box resting on the ground, pushed forward (+z) or, when held,
// carried forward kinematic, past what the case puts in its way.
struct TouchCase {
  const char* name;
  bool wall;  // a solid wall 5 m ahead
  bool kerb;  // a kerb's trigger 1 m ahead
  bool held;
  int touches;
};

void PrintTo(const TouchCase& c, std::ostream* out) { *out << c.name; }

// The car's box starts 2 cm above the ground, at 0.32 + 0.3 - 0.6, and its front is at z 1.9, half
// its length of 3.8.
nlohmann::json scene(const TouchCase& c) {
  nlohmann::json objects = {
      {{"name", "Ground"}, {"position", {0, -0.5, 0}}, {"scale", {200, 1, 200}}, {"components", {{{"type", "BoxCollider"}}}}},
      {{"name", "Car"},
       {"tag", "Player"},
       {"position", {0, 0.32, 0}},
       {"components",
        {{{"type", "Rigidbody"}, {"mass", 1200}},
         {{"type", "BoxCollider"}, {"size", {1.7, 1.2, 3.8}}, {"center", {0, 0.3, 0}}},
         {{"type", "TouchCounter"}}}}}};
  if (c.wall) {
    // 5 m of gap, half the car and half the wall put the wall's centre at z 7.4 and its near face
    // at 6.9.
    objects.push_back({{"name", "Wall"}, {"position", {0, 1, 5 + 1.9 + 0.5}}, {"scale", {6, 2, 1}}, {"components", {{{"type", "BoxCollider"}}}}});
  }
  if (c.kerb) {
    objects.push_back({{"name", "KerbZone"},
                       {"tag", "kerb"},
                       {"position", {0, 0.5, 1 + 1.9}},
                       {"scale", {6, 1, 0.3}},
                       {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}}}});
  }
  return {{"objects", objects}};
}

class TouchCounterTable : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchCounterTable, CountsBumpsThatDoNotEndTheRun) {
  const TouchCase& c = GetParam();
  engine::Log::shared().clear();
  engine::World world;
  auto read = engine::SceneReader(world).readJson(scene(c), "touch scene");
  ASSERT_TRUE(read.ok) << read.error;
  world.adopt(std::move(read.objects));
  world.advance(0.5f, kFrame);  // settled on the ground: resting there is no touch
  ASSERT_EQ(GameConstants::of(world).hitCount, 0);

  engine::SceneObject& car = *world.find("Car");
  auto* body = car.getComponent<engine::Rigidbody>();
  if (c.held) body->setKinematic(true);
  // 150 steps are 3 s. A driven car is pushed at 6 m/s for 45 steps, 5.4 m if unhindered, so it
  // reaches the wall and is still pushed for a few steps, which must count once. A held car is
  // moved 0.08 m a step, 12 m in all, and ends up beyond the wall.
  for (int i = 0; i < 150; ++i) {
    if (c.held)
      car.transform().setPosition(car.transform().position() + engine::Vec3(0, 0, 0.08f));
    else if (i < 45)
      body->setVelocity({0, 0, 6});
    world.step(kFrame);
  }
  EXPECT_EQ(GameConstants::of(world).hitCount, c.touches);
  EXPECT_EQ(engine::Log::shared().countPrefix("Touch: "), static_cast<std::size_t>(c.touches));
}

// The last case passes both obstacles and expects 0, since a kinematic car's contacts are not
// counted.
INSTANTIATE_TEST_SUITE_P(Drives, TouchCounterTable,
                         ::testing::Values(TouchCase{"OpenGround", false, false, false, 0},
                                           TouchCase{"IntoAWall", true, false, false, 1},
                                           TouchCase{"OverTheKerb", false, true, false, 1},
                                           TouchCase{"OverTheKerbIntoAWall", true, true, false, 2},
                                           TouchCase{"HeldAtTheEndOfTheRun", true, true, true, 0}),
                         [](const auto& info) { return test_names::fromText(info.param.name); });

}  // namespace
