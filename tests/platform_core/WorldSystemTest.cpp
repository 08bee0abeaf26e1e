#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/core/WorldSystem.h"

namespace {

std::vector<std::string> calls;

struct Late : engine::WorldSystem {
  void beginFrame(engine::World&) override { calls.push_back("late begin"); }
  void endFrame(engine::World&) override { calls.push_back("late end"); }
};

// Adds a system from inside its own step, as a component switched on by an
// SDK event does when it needs a system the world does not have yet.
struct Adder : engine::WorldSystem {
  void beginFrame(engine::World& world) override {
    calls.push_back("adder begin");
    if (world.findSystem<Late>()) return;
    // Enough to move the list of systems in memory.
    for (int i = 0; i < 32; ++i) world.addSystem<engine::WorldSystem>();
    world.addSystem<Late>();
  }
};

TEST(WorldSystemTest, ASystemAddedDuringAStepTakesPartFromThatStepOn) {
  calls.clear();
  engine::World world;
  world.addSystem<Adder>();
  world.step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"adder begin", "late begin", "late end"}));
  calls.clear();
  world.step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"adder begin", "late begin", "late end"}));
}

}  // namespace
