#include <ostream>

#include "EngineFixture.h"

using ::testing::ElementsAre;

namespace {

// Worlds made in index order, then ended in `endOrder`.
struct EndOrderCase {
  const char* name;
  std::vector<int> endOrder;
};

void PrintTo(const EndOrderCase& c, std::ostream* out) { *out << c.name; }

class CurrentWorldTest : public ::testing::TestWithParam<EndOrderCase> {};

// The current world is the latest one still alive, whatever order worlds end in;
// it never names a world that has ended.
TEST_P(CurrentWorldTest, IsTheLatestWorldStillAlive) {
  constexpr int kWorlds = 3;
  std::vector<std::unique_ptr<engine::World>> worlds;
  for (int i = 0; i < kWorlds; ++i) worlds.push_back(std::make_unique<engine::World>());
  ASSERT_EQ(engine::World::current(), worlds.back().get());
  for (int ended : GetParam().endOrder) {
    worlds[ended].reset();
    engine::World* latestAlive = nullptr;
    for (const auto& w : worlds) {
      if (w) latestAlive = w.get();
    }
    EXPECT_EQ(engine::World::current(), latestAlive) << "after world " << ended << " ended";
  }
}

INSTANTIATE_TEST_SUITE_P(EndOrders, CurrentWorldTest,
                         ::testing::Values(EndOrderCase{"NewestFirst", {2, 1, 0}},
                                           EndOrderCase{"OldestFirst", {0, 1, 2}},
                                           EndOrderCase{"MiddleFirst", {1, 2, 0}},
                                           EndOrderCase{"OldestThenNewest", {0, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Adds components to its own object while that object is being destroyed,
// enough of them that the object's list of components has to grow.
class AddsWhileDestroyed : public Recorder {
 public:
  void onDestroy() override {
    note("destroy");
    for (int i = 0; i < 16; ++i) object().addComponent<Recorder>();
  }
};

class DestroyTest : public EngineFixture {};

TEST_F(DestroyTest, ComponentAddedDuringDestructionGoesWithItsObject) {
  auto& doomed = world().createObject("Doomed");
  doomed.addComponent<AddsWhileDestroyed>();
  doomed.addComponent<Recorder>();
  auto& child = world().createObject("Child", &doomed);
  child.addComponent<AddsWhileDestroyed>();
  world().step(kFrame);
  Recorder::timeline().clear();

  world().destroy(doomed);
  world().step(kFrame);
  // Every component that was awoken hears its end once; those added during
  // the destruction were never awoken, so they end silently.
  EXPECT_THAT(Recorder::timeline(), ElementsAre("Doomed:disable", "Doomed:disable", "Child:disable",
                                                "Doomed:destroy", "Doomed:destroy", "Child:destroy"));
  EXPECT_EQ(world().find("Doomed"), nullptr);
  EXPECT_EQ(world().find("Doomed/Child"), nullptr);
}

// Destroys another object from its own end.
class TakesAnotherAlong : public Recorder {
 public:
  engine::SceneObject* other = nullptr;
  void onDestroy() override {
    note("destroy");
    if (other) world().destroy(*other);
  }
};

TEST_F(DestroyTest, ObjectDestroyedFromAnotherObjectsEndIsRemovedInTheSameFlush) {
  auto& first = world().createObject("First");
  auto& second = world().createObject("Second");
  first.addComponent<TakesAnotherAlong>().other = &second;
  second.addComponent<Recorder>();
  world().step(kFrame);
  Recorder::timeline().clear();

  world().destroy(first);
  world().step(kFrame);
  // Second lives through the frame and ends in the flush that ends First.
  EXPECT_THAT(Recorder::timeline(), ElementsAre("First:disable", "Second:fixed", "Second:update", "Second:late",
                                                "First:destroy", "Second:disable", "Second:destroy"));
  EXPECT_TRUE(world().objects().empty());
}

}  // namespace
