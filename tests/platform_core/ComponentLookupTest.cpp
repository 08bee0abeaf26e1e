#include "EngineFixture.h"

using ::testing::ElementsAre;

class Other : public engine::Behaviour {};

class ComponentLookupTest : public EngineFixture {};

// getComponent keeps its answer per class: each change of the object's
// components must still show in the next answer.
TEST_F(ComponentLookupTest, TheAnswerFollowsComponentsAddedAndRemoved) {
  auto& o = world().createObject("O");
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
  auto& first = o.addComponent<Recorder>();
  EXPECT_EQ(o.getComponent<Recorder>(), &first);
  EXPECT_EQ(o.getComponent<engine::Behaviour>(), &first);
  EXPECT_EQ(o.getComponent<Other>(), nullptr);
  auto& other = o.addComponent<Other>();
  EXPECT_EQ(o.getComponent<Other>(), &other);
  EXPECT_EQ(o.getComponent<engine::Behaviour>(), &first) << "still the first of the class";

  world().destroy(first);
  EXPECT_EQ(o.getComponent<Recorder>(), &first) << "a component goes at the end of the frame";
  world().step(kFrame);
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
  EXPECT_EQ(o.getComponent<engine::Behaviour>(), &other);
}

// The frame's phases walk the behaviours that have started; one destroyed on
// its own during the frame is not called again, even if enabled once more.
TEST_F(ComponentLookupTest, ABehaviourDestroyedOnItsOwnIsNeverCalledAgain) {
  auto& a = addRecorder("A");
  auto& b = addRecorder("B");
  world().step(kFrame);
  Recorder::timeline().clear();
  world().destroy(b);
  b.setEnabled(true);
  world().step(kFrame);
  EXPECT_THAT(linesOf("B:"), ElementsAre("B:disable", "B:destroy"));
  EXPECT_THAT(linesOf("A:"), ElementsAre("A:fixed", "A:update", "A:late"));
  EXPECT_EQ(a.object().getComponent<Recorder>(), &a);
}
