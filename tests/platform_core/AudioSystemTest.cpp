/*
 * Builds a world with two AudioListener components, changes their state and checks whether the
 * audio system still calls itself audible. Each case carries a function that makes the change and
 * the answer expected afterwards; the one test body runs a frame, applies the function, runs
 * another frame and then asks. Taken together, the cases want true as long as one enabled listener
 * sits on an active object.
 */
#include <functional>
#include <ostream>

#include "EngineFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"

namespace {

// Two listeners on objects of their own, changed by `change` after a first frame.
struct Ears {
  engine::SceneObject& first;
  engine::SceneObject& second;
};

struct ListenerCase {
  const char* name;
  std::function<void(engine::World&, Ears&)> change;
  bool audible;
};

void PrintTo(const ListenerCase& c, std::ostream* out) { *out << c.name; }

class AudioSystemTest : public EngineFixture, public ::testing::WithParamInterface<ListenerCase> {};

// Each change of a listener's state reaches the system, in any sequence.
TEST_P(AudioSystemTest, TheSceneIsHeardWhileSomeListenerIsLive) {
  Ears ears{world().createObject("First"), world().createObject("Second")};
  ears.first.addComponent<engine::AudioListener>();
  ears.second.addComponent<engine::AudioListener>();
  world().step(kFrame);
  // Pins down the starting state, so that a case expecting silence cannot pass merely because the
  // listeners never reached the system.
  ASSERT_TRUE(engine::AudioSystem::of(world()).audible());
  GetParam().change(world(), ears);
  world().step(kFrame);
  EXPECT_EQ(engine::AudioSystem::of(world()).audible(), GetParam().audible);
}

void disable(engine::SceneObject& o) { o.getComponent<engine::AudioListener>()->setEnabled(false); }

INSTANTIATE_TEST_SUITE_P(
    Changes, AudioSystemTest,
    ::testing::Values(
        ListenerCase{"OneOfTwoDisabled", [](engine::World&, Ears& e) { disable(e.first); }, true},
        ListenerCase{"BothDisabled", [](engine::World&, Ears& e) {
                       disable(e.first);
                       disable(e.second);
                     }, false},
        ListenerCase{"BothObjectsDeactivated",
                     [](engine::World&, Ears& e) {
                       e.first.setActive(false);
                       e.second.setActive(false);
                     }, false},
        ListenerCase{"DisabledThenDestroyed",
                     [](engine::World& w, Ears& e) {
                       // One listener goes twice, first disabled and then destroyed with its
                       // object. A tally lowered by both steps would run from 2 to 0, and removing
                       // the second listener would take it to -1.
                       disable(e.first);
                       w.destroy(e.first);
                       w.destroy(*e.second.getComponent<engine::AudioListener>());
                     },
                     false},
        ListenerCase{"DeactivatedAndBackOn",
                     [](engine::World&, Ears& e) {
                       // With the second listener off, the true result rests on the first one
                       // coming back when its object is reactivated.
                       disable(e.second);
                       e.first.setActive(false);
                       e.first.setActive(true);
                     },
                     true},
        ListenerCase{"ReplacedByANewListener",
                     [](engine::World& w, Ears& e) {
                       w.destroy(e.first);
                       w.destroy(e.second);
                       w.createObject("Third").addComponent<engine::AudioListener>();
                     },
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
