/*
 * Counts the active level's time down by the frame's delta and splits it into minutes and seconds
 * for the text. startTimer sets the starting value and launches the refresh routine, while update
 * drives step, which does the counting. The stop flag ends both: step returns early and the
 * routine leaves its loop.
 */
#include "Assets/Scripts/gameplay/Timer.h"

#include <array>
#include <cmath>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace {
using Reg = engine::Registration<Timer>;

constexpr std::array<float, 10> kFirstLevelsSeconds{180, 180, 190, 200, 180, 200, 220, 220, 300, 300};
}  // namespace

void Timer::registerType() {
  Reg("Timer",
                       {Reg::field("timeLeft", &Timer::timeLeft),
                        Reg::field("stop", &Timer::stop),
                        Reg::field("minutes", &Timer::minutes),
                        Reg::field("seconds", &Timer::seconds),
                        Reg::field("text", &Timer::text)},
                       {Reg::method("startTimer", &Timer::startTimer)});
}

// Level 3 reads index 2 and gets 190 s; level 0 or 11 gets the default 300 s.
float Timer::startingSeconds(int level) {
  if (level < 1 || level > static_cast<int>(kFirstLevelsSeconds.size())) return kDefaultSeconds;
  return kFirstLevelsSeconds[static_cast<std::size_t>(level - 1)];
}

// The padding tests the rounded value: 2 and 5.4 give "2:05", while 9.6 rounds to 10 and gets no
// extra zero.
std::string Timer::format(float minutes, float seconds) {
  const long m = std::lround(minutes);
  const long s = std::lround(seconds);
  return std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

void Timer::start() { startTimer(startingSeconds(GameConstants::of(world()).activeLevel)); }

void Timer::update() { step(); }

// stop must be cleared first, or step would return at once and refresh would end without a pass.
void Timer::startTimer(float from) {
  stop = false;
  timeLeft = from;
  step();
  startRoutine(refresh());
}

void Timer::step() {
  if (stop) return;
  timeLeft -= world().time().deltaSeconds;
  // Rounding down makes any time below zero give -1 minutes, which is what triggers the stop
  // below; exactly 0 s still counts as running.
  minutes = std::floor(timeLeft / 60.0f);
  // A remainder between 59 and 60 would round to "60".
  seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
  if (minutes < 0.0f) {
    minutes = 0.0f;
    seconds = 0.0f;
    stop = true;
  }
  show();
  if (timeLeft <= kNearlyUpSeconds) GameConstants::of(world()).isLevelFail = true;
}

void Timer::show() {
  if (text) text->text = format(minutes, seconds);
}

// Keeps the display current while the frame step is not running (the
// component disabled); it changes no value.
engine::Routine Timer::refresh() {
  while (!stop) {
    show();
    co_await engine::WaitSeconds{kRefreshSeconds};
  }
}
