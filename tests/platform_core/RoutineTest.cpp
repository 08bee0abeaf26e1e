/*
 * Checks how long coroutine routines live and which clock their waits follow. Waiter starts an
 * endless loop from its start callback and counts each resumption, so the tests change the time
 * scale, switch off or destroy the object, and read the count.
 */
#include "EngineFixture.h"

// A behaviour whose routine counts its resumptions, waiting scaled or real time.
class Waiter : public engine::Behaviour {
 public:
  int resumes = 0;
  bool real = false;
  float waitSeconds = 1.0f;
  bool deactivateSelfOnResume = false;

  void start() override { startRoutine(loop()); }

  engine::Routine loop() {
    for (;;) {
      if (real) {
        co_await engine::WaitRealSeconds{waitSeconds};
      } else {
        co_await engine::WaitSeconds{waitSeconds};
      }
      ++resumes;
      // This switches off the object while its own routine is running, so the routine must survive
      // until it reaches its next wait.
      if (deactivateSelfOnResume) object().setActive(false);
    }
  }
};

class RoutineTest : public EngineFixture {
 protected:
  Waiter& addWaiter(bool real) {
    auto& w = world().createObject(real ? "Real" : "Scaled").addComponent<Waiter>();
    w.real = real;
    return w;
  }
};

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
  Waiter& scaled = addWaiter(false);
  Waiter& real = addWaiter(true);
  world().setTimeScale(0.0f);
  // The extra 0.05 s keeps the third one-second wait clear of rounding at the frame edge.
  world().advance(3.05f, kFrame);
  EXPECT_EQ(scaled.resumes, 0);
  EXPECT_EQ(real.resumes, 3);
  world().setTimeScale(1.0f);
  world().advance(1.01f, kFrame);
  EXPECT_EQ(scaled.resumes, 1);
  EXPECT_EQ(real.resumes, 4);
}

TEST_F(RoutineTest, DeactivationEndsTheRoutineForGood) {
  Waiter& w = addWaiter(false);
  world().advance(1.01f, kFrame);
  ASSERT_EQ(w.resumes, 1);
  w.object().setActive(false);
  world().advance(2.0f, kFrame);
  w.object().setActive(true);
  world().advance(2.0f, kFrame);
  // Start does not run again on reactivation, so nothing begins a new loop.
  EXPECT_EQ(w.resumes, 1);
  EXPECT_EQ(world().routines().count(), 0u);
}

TEST_F(RoutineTest, DestroyEndsTheRoutine) {
  Waiter& w = addWaiter(false);
  world().advance(0.5f, kFrame);
  world().destroy(w.object());
  world().advance(2.0f, kFrame);
  EXPECT_EQ(world().routines().count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
  Waiter& w = addWaiter(false);
  w.deactivateSelfOnResume = true;
  world().advance(3.0f, kFrame);
  EXPECT_EQ(w.resumes, 1);
  EXPECT_FALSE(w.object().activeSelf());
}

TEST_F(RoutineTest, RoutineRunsToItsFirstWaitAtOnce) {
  auto& w = world().createObject("W").addComponent<Waiter>();
  w.waitSeconds = 0.0f;
  w.startRoutine(w.loop());
  EXPECT_EQ(w.resumes, 0);
  world().step(kFrame);
  // The step also calls start, which begins a second loop, yet only one resumption is counted in
  // this frame.
  EXPECT_EQ(w.resumes, 1);
}
