#pragma once

#include <optional>

// How a parking sensor warns of the nearest obstacle it measures: a colour
// band for its bars and the time between its beeps.
class SensorWarning {
 public:
  SensorWarning() = delete;

  // Nothing in range, then farther than kNearMetres, closer than that, and
  // closer than kCloseMetres. The numbers are how many bars light.
  enum Band { kClear = 0, kGreen = 1, kYellow = 2, kRed = 3 };

  static constexpr float kNearMetres = 1.5f;
  static constexpr float kCloseMetres = 0.4f;
  // Beeps run together into one tone from here in.
  static constexpr float kContinuousMetres = 0.3f;
  // The gap between beeps as an obstacle comes within kNearMetres, and
  // while the tone is continuous (the beep's own length).
  static constexpr float kSlowestBeepSeconds = 0.6f;
  static constexpr float kBeepSeconds = 0.12f;

  static Band band(std::optional<float> distanceMetres);
  // Seconds from one beep's start to the next; none while nothing is
  // within kNearMetres.
  static std::optional<float> beepInterval(std::optional<float> distanceMetres);
};
