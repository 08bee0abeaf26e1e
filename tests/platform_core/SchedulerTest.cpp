/*
 * Asks for calls by method name with a delay, moves the world's time on and reads the recorders'
 * timeline to see which calls ran and in what order. A call runs in the first frame that reaches
 * its due time, between the updates and the late updates.
 */
#include "EngineFixture.h"

using ::testing::ElementsAre;

class SchedulerTest : public EngineFixture {};

TEST_F(SchedulerTest, DueCallsRunInDueOrderThenRequestOrderAfterUpdatesBeforeLateUpdate) {
  Recorder& a = addRecorder("A");
  world().step(kFrame);
  a.invoke("pong", 0.05f);
  a.invoke("ping", 0.03f);
  a.invoke("pong", 0.03f);
  Recorder::timeline().clear();
  // One frame of 0.06 s passes all three due times. The two calls at 0.03 run first in the order
  // they were asked for, then the one at 0.05, though it was requested before them.
  world().step(0.06f);
  EXPECT_THAT(Recorder::timeline(),
              ElementsAre("A:fixed", "A:fixed", "A:fixed", "A:update", "A:ping", "A:pong", "A:pong", "A:late"));
}

TEST_F(SchedulerTest, EveryRequestIsItsOwnCallAndNothingRunsEarly) {
  Recorder& a = addRecorder("A");
  for (int i = 0; i < 3; ++i) a.invoke("ping", 1.0f);
  world().advance(0.98f, kFrame);
  EXPECT_TRUE(linesOf("A:ping").empty());
  world().advance(0.04f, kFrame);
  EXPECT_EQ(linesOf("A:ping").size(), 3u);
  EXPECT_FALSE(a.isInvoking("ping"));
}

TEST_F(SchedulerTest, ZeroDelayRequestedByARunningCallWaitsForTheNextFrame) {
  Recorder& a = addRecorder("A");
  a.invoke("chainZero", 0.0f);
  world().step(kFrame);
  EXPECT_THAT(linesOf("A:"), ::testing::Contains("A:chainZero"));
  // If a new zero-delay call joined the round already running, a method that keeps asking for
  // itself would never let the frame end.
  EXPECT_TRUE(linesOf("A:ping").empty());
  world().step(kFrame);
  EXPECT_EQ(linesOf("A:ping").size(), 1u);
}

TEST_F(SchedulerTest, CallsRunWhileInactiveOrDisabledAndAreDroppedOnDestroy) {
  Recorder& inactive = addRecorder("Inactive");
  Recorder& disabled = addRecorder("Disabled");
  Recorder& doomed = addRecorder("Doomed");
  for (Recorder* r : {&inactive, &disabled, &doomed}) r->invoke("ping", 0.5f);
  inactive.object().setActive(false);
  disabled.setEnabled(false);
  world().destroy(doomed.object());
  world().advance(1.0f, kFrame);
  EXPECT_EQ(linesOf("Inactive:ping").size(), 1u);
  EXPECT_EQ(linesOf("Disabled:ping").size(), 1u);
  EXPECT_TRUE(linesOf("Doomed:ping").empty());
}

TEST_F(SchedulerTest, PauseHoldsScaledDelays) {
  Recorder& a = addRecorder("A");
  a.invoke("ping", 3.0f);
  world().advance(1.0f, kFrame);
  // Only scaled time counts: 1.0 + 0 + 1.9 = 2.9 s is short of the 3 s delay, and the last 0.2 s
  // passes it.
  world().setTimeScale(0.0f);
  world().advance(10.0f, kFrame);
  EXPECT_TRUE(linesOf("A:ping").empty());
  world().setTimeScale(1.0f);
  world().advance(1.9f, kFrame);
  EXPECT_TRUE(linesOf("A:ping").empty());
  world().advance(0.2f, kFrame);
  EXPECT_EQ(linesOf("A:ping").size(), 1u);
}

TEST_F(SchedulerTest, UnknownMethodIsAnErrorLineNotACrash) {
  Recorder& a = addRecorder("A");
  a.invoke("noSuchMethod", 0.1f);
  world().advance(0.5f, kFrame);
  EXPECT_EQ(engine::Log::shared().errorCount(), 1u);
  EXPECT_EQ(engine::Log::shared().lines().back().text,
            "cannot schedule 'noSuchMethod' on Recorder of 'A': no such method without arguments");
}

TEST_F(SchedulerTest, CancelDropsOnlyTheNamedMethod) {
  Recorder& a = addRecorder("A");
  a.invoke("ping", 0.1f);
  a.invoke("pong", 0.1f);
  a.cancelInvoke("ping");
  world().advance(0.5f, kFrame);
  // The prefix A:p matches both ping and pong.
  EXPECT_THAT(linesOf("A:p"), ElementsAre("A:pong"));
}
