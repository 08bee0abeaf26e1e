/*
 * Checks the order and timing of delayed actions on the simulated timeline. Actions are scheduled
 * with a delay and run inside advance() once their time is reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/simulation/SimulatedTimeline.h"

namespace {

TEST(SimulatedTimeline, DueActionsRunEarliestFirstAndTiesInTheOrderScheduled) {
  engine::SimulatedTimeline timeline;
  std::vector<std::string> ran;
  timeline.schedule(2.0, [&] { ran.push_back("late"); });
  timeline.schedule(1.0, [&] { ran.push_back("early-a"); });
  timeline.schedule(1.0, [&] { ran.push_back("early-b"); });
  timeline.schedule(5.0, [&] { ran.push_back("not yet"); });
  // Time reaches 3.0, so the actions due at 1.0 and 2.0 run and the one at 5.0 stays queued.
  EXPECT_EQ(timeline.advance(3.0), 3.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"early-a", "early-b", "late"}));
}

TEST(SimulatedTimeline, WorkScheduledByARunningActionWaitsForTheNextAdvance) {
  engine::SimulatedTimeline timeline;
  int runs = 0;
  timeline.schedule(0.0, [&] {
    ++runs;
    // Due at once, yet held for the next advance(), so an action that keeps rescheduling itself
    // cannot trap the call.
    timeline.schedule(0.0, [&] { ++runs; });
  });
  timeline.advance(0.0);
  EXPECT_EQ(runs, 1);
  timeline.advance(0.0);
  EXPECT_EQ(runs, 2);
}

TEST(SimulatedTimeline, DelaysCountFromWhenTheyWereScheduled) {
  engine::SimulatedTimeline timeline;
  bool ran = false;
  timeline.advance(10.0);
  timeline.schedule(1.0, [&] { ran = true; });
  timeline.advance(0.5);
  EXPECT_FALSE(ran);
  timeline.advance(0.5);
  EXPECT_TRUE(ran);
}

}  // namespace
