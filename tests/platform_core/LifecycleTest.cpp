/*
 * Drives a world frame by frame and checks the order in which its components hear their callbacks.
 * Recorder components write to one timeline shared by them all, and linesOf picks one object's
 * lines out of it by name prefix. A test builds objects or loads a scene, steps the world and
 * compares the result with an exact list. The timeline keeps growing until it is cleared, so tests
 * clear it after their setup when only later callbacks count. The last tests count fixed steps
 * against frame length and time scale.
 */
#include "EngineFixture.h"

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

class LifecycleTest : public EngineFixture {};

TEST_F(LifecycleTest, SceneLoadAwakesEveryObjectBeforeAnyStartInFileOrder) {
  // B hangs under A, so file order means a parent, then its children, then the next root: A, B, C.
  writeScene("Three", R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder"}],
     "children": [{"name": "B", "components": [{"type": "Recorder"}]}]},
    {"name": "C", "components": [{"type": "Recorder"}]}]})");
  ASSERT_TRUE(world().loadSceneNow("Three"));
  world().step(kFrame);
  // Awake and enable alternate object by object, but each later phase runs through all three
  // objects before the next phase begins. One kFrame step holds exactly one fixed step, which
  // comes before update.
  const Lines expected{"A:awake", "A:enable", "B:awake", "B:enable", "C:awake", "C:enable",
                       "A:start", "B:start",  "C:start", "A:fixed",  "B:fixed", "C:fixed",
                       "A:update", "B:update", "C:update", "A:late", "B:late", "C:late"};
  EXPECT_EQ(Recorder::timeline(), expected);
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtItsFirstActivationAndStartsBeforeItsNextUpdate) {
  auto& hidden = world().createObject("Hidden");
  // Switched off before the component is added, so that adding it cannot awake it.
  hidden.setActive(false);
  hidden.addComponent<Recorder>();
  world().step(kFrame);
  EXPECT_TRUE(linesOf("Hidden:").empty());

  hidden.setActive(true);
  EXPECT_THAT(linesOf("Hidden:"), ElementsAre("Hidden:awake", "Hidden:enable"));
  world().step(kFrame);
  // Awake and start are already spent by now, so going off and on again may add only disable and
  // enable.
  hidden.setActive(false);
  hidden.setActive(true);
  EXPECT_THAT(linesOf("Hidden:"), ElementsAre("Hidden:awake", "Hidden:enable", "Hidden:start", "Hidden:fixed",
                                              "Hidden:update", "Hidden:late", "Hidden:disable", "Hidden:enable"));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyOnceEnabled) {
  auto& o = world().createObject("A");
  o.setActive(false);
  auto& r = o.addComponent<Recorder>();
  r.setEnabled(false);
  o.setActive(true);
  world().step(kFrame);
  // Awake depends on the object's activity alone. Enable and start also need the component's own
  // flag, so a whole frame adds nothing more.
  EXPECT_THAT(linesOf("A:"), ElementsAre("A:awake"));
  r.setEnabled(true);
  world().step(kFrame);
  r.setEnabled(false);
  EXPECT_THAT(linesOf("A:"), ElementsAre("A:awake", "A:enable", "A:start", "A:fixed", "A:update", "A:late", "A:disable"));
}

// An object switched on by another behaviour's update is not updated in that
// frame; it starts at the next start point.
class Activator : public engine::Behaviour {
 public:
  engine::SceneObject* target = nullptr;
  void update() override {
    if (target && !target->activeSelf()) target->setActive(true);
  }
};

TEST_F(LifecycleTest, BehaviourActivatedDuringUpdateStartsBeforeNextFrameUpdate) {
  auto& activator = world().createObject("Activator").addComponent<Activator>();
  Recorder& late = addRecorder("Late");
  // Goes off before the first step, so its start is still owed when Activator switches it on.
  late.object().setActive(false);
  activator.target = &late.object();
  Recorder::timeline().clear();
  world().step(kFrame);
  EXPECT_THAT(linesOf("Late:"), ElementsAre("Late:enable"));
  Recorder::timeline().clear();
  world().step(kFrame);
  EXPECT_THAT(linesOf("Late:"), ElementsAre("Late:start", "Late:fixed", "Late:update", "Late:late"));
}

// Switches its target on from its start.
class StartActivator : public engine::Behaviour {
 public:
  engine::SceneObject* target = nullptr;
  // There is no null check: the target must be set before the step that runs this start.
  void start() override { target->setActive(true); }
};

// Starts run until none is left: one that a start switches on starts in the
// same frame, before any fixed step or update, and every start runs once.
TEST_F(LifecycleTest, BehaviourActivatedByAStartStartsInTheSameFrame) {
  Recorder& woken = addRecorder("Woken");
  woken.object().setActive(false);
  world().step(kFrame);
  auto& activator = world().createObject("Activator").addComponent<StartActivator>();
  activator.target = &woken.object();
  Recorder::timeline().clear();
  world().step(kFrame);
  EXPECT_THAT(linesOf("Woken:"), ElementsAre("Woken:enable", "Woken:start", "Woken:fixed", "Woken:update", "Woken:late"));
  Recorder::timeline().clear();
  world().step(kFrame);
  EXPECT_THAT(linesOf("Woken:"), ElementsAre("Woken:fixed", "Woken:update", "Woken:late"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
  Recorder& parent = addRecorder("P");
  addRecorder("K", &parent.object());
  world().step(kFrame);
  Recorder::timeline().clear();

  world().destroy(parent.object());
  // Destroying only marks the objects: both stay in the list until the step ends, though
  // findComponent already stops returning the component.
  EXPECT_EQ(world().objects().size(), 2u);
  EXPECT_EQ(world().findComponent(parent.id()), nullptr);
  world().step(kFrame);
  // No fixed, update or late line appears, because marked objects sit out their last frame. Parent
  // comes before child in both the disable and the destroy pass.
  EXPECT_EQ(Recorder::timeline(), (Lines{"P:disable", "K:disable", "P:destroy", "K:destroy"}));
  EXPECT_TRUE(world().objects().empty());
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesOnlyDescendantsThatWereActive) {
  Recorder& root = addRecorder("R");
  Recorder& on = addRecorder("On", &root.object());
  Recorder& off = addRecorder("Off", &root.object());
  // This object's own disable falls before the clear, so a line for it below would mean that it
  // was disabled twice.
  off.object().setActive(false);
  Recorder::timeline().clear();
  root.object().setActive(false);
  EXPECT_EQ(Recorder::timeline(), (Lines{"R:disable", "On:disable"}));
  EXPECT_FALSE(on.object().activeInHierarchy());
  EXPECT_TRUE(on.object().activeSelf());
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsButNotUpdates) {
  addRecorder("A");
  world().step(kFrame);
  world().setTimeScale(0.0f);
  Recorder::timeline().clear();
  world().step(kFrame);
  EXPECT_THAT(linesOf("A:"), ElementsAre("A:update", "A:late"));
  EXPECT_EQ(world().time().deltaSeconds, 0.0f);
  EXPECT_FLOAT_EQ(world().time().realDeltaSeconds, kFrame);
}

// A hold and a pause overlap in either order: scaled time runs only once
// both are over, and neither's end undoes the other.
TEST_F(LifecycleTest, HeldTimeAndAPauseOverlapInEitherOrder) {
  struct Step {
    bool held;
    float timeScale;
    bool runs;
  };
  const std::vector<std::vector<Step>> orders{
      {{true, 1.0f, false}, {true, 0.0f, false}, {false, 0.0f, false}, {false, 1.0f, true}},
      {{false, 0.0f, false}, {true, 0.0f, false}, {true, 1.0f, false}, {false, 1.0f, true}},
  };
  for (const auto& order : orders) {
    // The first order's object lives on, so in the second pass two objects named A write lines.
    // The checks ask only whether lines exist, which still holds.
    Recorder& r = addRecorder("A");
    r.invoke("ping", 0.1f);
    for (const Step& s : order) {
      world().setScaledTimeHeld(s.held);
      world().setTimeScale(s.timeScale);
      Recorder::timeline().clear();
      const double before = world().time().scaledSeconds;
      // The three blocked settings let 0.6 s of real time pass while the call due after 0.1 s
      // stays pending. The fourth runs 0.2 s of scaled time, enough to release it.
      world().advance(0.2f, kFrame);
      EXPECT_EQ(world().time().scaledSeconds > before, s.runs) << "held " << s.held << ", scale " << s.timeScale;
      EXPECT_EQ(!linesOf("A:fixed").empty(), s.runs);
      EXPECT_EQ(!linesOf("A:ping").empty(), s.runs) << "the scheduled call waits with scaled time";
      EXPECT_FALSE(linesOf("A:update").empty()) << "updates go on";
    }
  }
}

struct FixedStepCase {
  const char* name;
  float frameSeconds;
  float timeScale;
  int frames;
  int expectedFixedSteps;
};

void PrintTo(const FixedStepCase& c, std::ostream* out) { *out << c.name; }

class FixedStepTest : public EngineFixture, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedStepTest, FixedStepsFollowScaledTime) {
  const auto& c = GetParam();
  addRecorder("A");
  world().setTimeScale(c.timeScale);
  for (int i = 0; i < c.frames; ++i) world().step(c.frameSeconds);
  EXPECT_EQ(static_cast<int>(linesOf("A:fixed").size()), c.expectedFixedSteps);
  // In CappedPerFrame the scaled clock must reach 1 s although only 8 fixed steps have run: the
  // cap limits the steps, not the clock.
  EXPECT_NEAR(world().time().scaledSeconds, c.frameSeconds * c.timeScale * c.frames, 1e-4);
  EXPECT_NEAR(world().time().realSeconds, c.frameSeconds * c.frames, 1e-4);
}

// A fixed step takes 0.02 s of scaled time. Sixty frames of 1/60 s make 1 s, so 50 steps; at half
// scale a 0.02 s frame counts as 0.01 s, so 10 frames give 5. A single 1 s frame would hold 50
// steps but stops at 8.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         ::testing::Values(FixedStepCase{"OneStepAFrame", 0.02f, 1.0f, 50, 50},
                                           FixedStepCase{"OneSecondOf60HzFrames", 1.0f / 60, 1.0f, 60, 50},
                                           FixedStepCase{"OneStepEveryOtherFrame", 0.01f, 1.0f, 10, 5},
                                           FixedStepCase{"SlowMotion", 0.02f, 0.5f, 10, 5},
                                           FixedStepCase{"Paused", 0.02f, 0.0f, 10, 0},
                                           FixedStepCase{"CappedPerFrame", 1.0f, 1.0f, 1, 8}),
                         [](const auto& info) { return std::string(info.param.name); });
