#include <ostream>

#include "EngineFixture.h"

using ::testing::ElementsAre;

namespace {

// Stand-ins for the layers' app-wide state types.
struct Progress {
  int level = 1;
};
struct Registrations {
  std::vector<int> listeners;
};

class AppStateTest : public EngineFixture {};

// Each world is a run of its own: state changed in one never shows in another,
// and a new world starts from the types' defaults.
TEST_F(AppStateTest, EveryWorldStartsWithFreshState) {
  world().appState().get<Progress>().level = 12;
  world().appState().get<Registrations>().listeners.push_back(3);

  engine::World other;
  EXPECT_EQ(other.appState().get<Progress>().level, 1);
  EXPECT_TRUE(other.appState().get<Registrations>().listeners.empty());
  EXPECT_EQ(world().appState().get<Progress>().level, 12);
  EXPECT_EQ(world().appState().find<Registrations>()->listeners, std::vector<int>{3});
}

// Scene changes replace the objects, not the run: the state is still there.
TEST_F(AppStateTest, StateOutlivesASceneChange) {
  writeScene("One", R"({"objects": [{"name": "A"}]})");
  writeScene("Two", R"({"objects": [{"name": "B"}]})");
  ASSERT_TRUE(world().loadSceneNow("One"));
  world().appState().get<Progress>().level = 7;
  ASSERT_TRUE(world().loadSceneNow("Two"));
  EXPECT_EQ(world().appState().get<Progress>().level, 7);
}

TEST_F(AppStateTest, EmplaceReplacesTheStateOfItsTypeOnly) {
  world().appState().get<Progress>().level = 9;
  world().appState().get<Registrations>().listeners.push_back(1);
  EXPECT_EQ(world().appState().emplace<Progress>(Progress{30}).level, 30);
  EXPECT_EQ(world().appState().get<Progress>().level, 30);
  EXPECT_EQ(world().appState().get<Registrations>().listeners.size(), 1u);
  EXPECT_EQ(world().appState().find<int>(), nullptr);
}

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
