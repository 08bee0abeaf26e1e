/*
 * Tests the countdown by itself: its starting time for each level, the minutes and seconds it
 * shows, the fail flag and the stop at the end. The fixture puts a Timer and its text on one
 * object in an empty world and steps that world by hand. Tests then change timeLeft between frames
 * or alter the time scale, and read back the time, the text and the flags.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/Timer.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kFrame = 0.02f;

// A countdown and its text in an otherwise empty world, on a given level.
class TimerTest : public ::testing::Test {
 protected:
  // The level has to be set before the first step, because that is when the countdown takes its
  // starting time from it. The fail flag is cleared so that a test finding it raised knows the
  // countdown did it.
  explicit TimerTest(int level = 1) {
    GameConstants::of(world).activeLevel = level;
    GameConstants::of(world).isLevelFail = false;
    auto& o = world.createObject("Countdown");
    display = &o.addComponent<engine::Text>();
    timer = &o.addComponent<Timer>();
    timer->text = display;
  }
  ~TimerTest() override {
  }

  // Holds the clock still, so startTimer shows exactly the time it is given.
  void showExactly(float secondsLeft) {
    // The step lets the countdown's own start happen first, so it cannot later replace the given
    // time with the level's. At time scale zero, startTimer's own step takes nothing off.
    world.setTimeScale(0.0f);
    world.step(kFrame);
    timer->startTimer(secondsLeft);
  }
  const std::string& shown() const { return display->text; }

  engine::World world;
  engine::Text* display = nullptr;
  Timer* timer = nullptr;
};

struct StartCase {
  const char* name;
  int level;
  float firstFrameSeconds;
  float startSeconds;
  const char* shownAfterFirstFrame;
};
// Makes failures name the case rather than list the bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class TimerStartTest : public TimerTest, public ::testing::WithParamInterface<StartCase> {
 protected:
  // GoogleTest sets the parameter before it builds the fixture, so it can already be read here and
  // passed on to the base.
  TimerStartTest() : TimerTest(GetParam().level) {}
};

TEST_P(TimerStartTest, StartsFromTheLevelsTimeAndShowsItAfterTheFirstFrame) {
  const StartCase& c = GetParam();
  // With 180 s and a frame of 0.03 s, 179.94 s are left: 2 minutes and 59.94, which would round to
  // 60 and is held at 59. With 190 s the remainder is 9.94, which rounds to 10 and gives 3:10.
  world.step(c.firstFrameSeconds);
  // The start's own step and the first frame's step both count that frame.
  EXPECT_NEAR(timer->timeLeft, c.startSeconds - 2 * c.firstFrameSeconds, 1e-4);
  EXPECT_EQ(shown(), c.shownAfterFirstFrame);
  EXPECT_FALSE(timer->stop);
}

// The remainder just under 60 is capped at 59; just under 20 rounds to 20.
INSTANTIATE_TEST_SUITE_P(Levels, TimerStartTest,
                         ::testing::Values(StartCase{"Level1", 1, 0.03f, 180, "2:59"},
                                           StartCase{"Level3", 3, 0.03f, 190, "3:10"},
                                           StartCase{"Level4", 4, 0.03f, 200, "3:20"},
                                           StartCase{"Level8", 8, 0.03f, 220, "3:40"},
                                           StartCase{"Level10", 10, 0.03f, 300, "4:59"},
                                           StartCase{"Level11", 11, 0.03f, 300, "4:59"},
                                           StartCase{"Level60", 60, 0.03f, 300, "4:59"},
                                           StartCase{"PastTheLastLevel", 61, 0.03f, 300, "4:59"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DisplayCase {
  const char* name;
  float secondsLeft;
  const char* shown;
};
void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }

class TimerDisplayTest : public TimerTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(TimerDisplayTest, ShowsMinutesAndRoundedSeconds) {
  showExactly(GetParam().secondsLeft);
  EXPECT_EQ(shown(), GetParam().shown);
}

// Minutes are whole and cut off, while seconds are rounded but never shown as 60. So 179.6 s is 2
// minutes and 59.6 s and reads 2:59, not 3:00, while 61.4 s reads 1:01 with the seconds padded to
// two digits.
INSTANTIATE_TEST_SUITE_P(Times, TimerDisplayTest,
                         ::testing::Values(DisplayCase{"ThreeMinutes", 180.0f, "3:00"},
                                           DisplayCase{"JustUnderThreeMinutes", 179.6f, "2:59"},
                                           DisplayCase{"OneMinuteAndOneSecond", 61.4f, "1:01"},
                                           DisplayCase{"JustUnderAMinute", 59.7f, "0:59"},
                                           DisplayCase{"NineAndAHalfSeconds", 9.5f, "0:10"},
                                           DisplayCase{"SixTenths", 0.6f, "0:01"},
                                           DisplayCase{"FourTenths", 0.4f, "0:00"},
                                           DisplayCase{"Zero", 0.0f, "0:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// From 1.05 s, frames of 0.02 s leave 1.03, 1.01 and 0.99 s, so the flag goes up on the third.
// Another second takes the time below zero, where the countdown stops and shows 0:00 while
// timeLeft keeps its negative value.
TEST_F(TimerTest, RaisesTheFailFlagWithOneSecondLeftAndStopsAtZeroForGood) {
  world.step(kFrame);
  timer->timeLeft = 1.05f;
  world.step(kFrame);
  EXPECT_FALSE(GameConstants::of(world).isLevelFail) << "1.03 s left";
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_TRUE(GameConstants::of(world).isLevelFail) << "0.99 s left";
  EXPECT_FALSE(timer->stop) << "the countdown goes on until the time is below zero";

  world.advance(1.0f, kFrame);
  EXPECT_TRUE(timer->stop);
  EXPECT_EQ(shown(), "0:00");
  EXPECT_EQ(timer->minutes, 0.0f);
  EXPECT_EQ(timer->seconds, 0.0f);

  const float stoppedAt = timer->timeLeft;
  EXPECT_LT(stoppedAt, 0.0f);
  // The change itself stays, but the stopped countdown takes nothing more off, which is why the
  // comparison below can be exact.
  timer->timeLeft -= 3.0f;  // a penalty after the end
  world.advance(2.0f, kFrame);
  EXPECT_EQ(timer->timeLeft, stoppedAt - 3.0f) << "a stopped countdown counts no more";
  EXPECT_EQ(shown(), "0:00");
  EXPECT_TRUE(timer->stop);
}

// The time drops from 1.98 s to -1.02 s between two frames, so no frame sees a value between one
// and zero. The next frame must still raise the fail flag as well as stop.
TEST_F(TimerTest, APenaltyBelowZeroStopsTheCountdownAtTheNextFrame) {
  world.step(kFrame);
  timer->timeLeft = 2.0f;
  world.step(kFrame);
  timer->timeLeft -= 3.0f;
  EXPECT_FALSE(timer->stop);
  world.step(kFrame);
  EXPECT_TRUE(timer->stop);
  EXPECT_EQ(shown(), "0:00");
  EXPECT_TRUE(GameConstants::of(world).isLevelFail);
}

// At time scale zero even coarse half-second frames take nothing off, so the time is compared
// exactly. Once resumed, one second of frames takes off one second again.
TEST_F(TimerTest, APauseOfAnyLengthLeavesTheTimeAndTheDisplayAlone) {
  world.advance(10.0f, kFrame);
  const float before = timer->timeLeft;
  const std::string shownBefore = shown();
  world.setTimeScale(0.0f);
  world.advance(600.0f, 0.5f);
  EXPECT_EQ(timer->timeLeft, before);
  EXPECT_EQ(shown(), shownBefore);
  world.setTimeScale(1.0f);
  world.advance(1.0f, kFrame);
  EXPECT_NEAR(timer->timeLeft, before - 1.0f, 1e-3);
}

// Four seconds of frames at half scale take off 4 * 0.5 = 2 s. The tolerance leaves room for the
// rounding of some 200 small subtractions.
TEST_F(TimerTest, CountsHalfAsFastAtHalfTimeScale) {
  world.step(kFrame);
  const float before = timer->timeLeft;
  world.setTimeScale(0.5f);
  world.advance(4.0f, kFrame);
  EXPECT_NEAR(timer->timeLeft, before - 2.0f, 2e-3);
}

TEST_F(TimerTest, StartTimerBringsAStoppedCountdownBack) {
  world.step(kFrame);
  // Less than one frame is left, so the next step takes the time to about -0.01 s and stops the
  // countdown.
  timer->timeLeft = 0.01f;
  world.step(kFrame);
  ASSERT_TRUE(timer->stop);
  timer->startTimer(30.0f);
  EXPECT_FALSE(timer->stop);
  world.advance(1.0f, kFrame);
  // startTimer counts one frame at once, as it does at the start of a level, so 30 s less one
  // second and one frame leaves 28.98 s, shown as 0:29.
  EXPECT_NEAR(timer->timeLeft, 29.0f - kFrame, 1e-3);
  EXPECT_EQ(shown(), "0:29");
}

}  // namespace
