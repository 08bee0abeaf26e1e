#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace engine {
class Text;
}  // namespace engine

// The level's countdown, shown as minutes and seconds ("2:59") in `text`.
// It counts scaled time, so it halts while the game is paused. With 1 s or
// less left it raises GameConstants::isLevelFail; once the time has gone
// below zero it stops at 0:00 and changes nothing more until startTimer.
// It never ends the level itself: whatever reacts to the time running out
// watches `stop`.
class Timer : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  float timeLeft = 300.0f;  // seconds; other components may lower it (a penalty)
  bool stop = false;        // the countdown has run out
  float minutes = 0.0f;     // whole minutes of timeLeft, for the display
  float seconds = 0.0f;     // seconds within the minute, at most 59, for the display
  engine::Text* text = nullptr;

  static constexpr float kDefaultSeconds = 300.0f;
  static constexpr float kRefreshSeconds = 0.2f;
  static constexpr float kNearlyUpSeconds = 1.0f;

  // The time a level starts from: levels 1 to 10 have their own.
  static float startingSeconds(int level);
  // "M:SS", each value rounded to the nearest whole number.
  static std::string format(float minutes, float seconds);

  void start() override;
  void update() override;

  // Restarts the countdown from `from` seconds.
  void startTimer(float from);

 private:
  void step();
  void show();
  engine::Routine refresh();
};
