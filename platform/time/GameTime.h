#pragma once

#include <cstdint>

namespace engine {

// Waits and scheduled calls fall due this close to their time: frame times
// are floats, and fifty frames of 0.02 s must make one second.
inline constexpr double kDueToleranceSeconds = 1e-5;

// The clocks of the frame loop, handed to everything that needs time.
struct GameTime {
  float timeScale = 1.0f;
  // While true the frame time is 0 whatever the time scale (World::setScaledTimeHeld).
  bool scaledTimeHeld = false;
  float fixedDeltaSeconds = 0.02f;
  // Frame time: the real duration of this frame times the time scale (0 while held).
  float deltaSeconds = 0.0f;
  float realDeltaSeconds = 0.0f;
  // Sum of frame times (held while the time scale is 0 or time is held).
  double scaledSeconds = 0.0;
  // Sum of real frame durations.
  double realSeconds = 0.0;
  std::uint64_t frame = 0;
  // True while fixedUpdate callbacks of a fixed step run.
  bool inFixedStep = false;
};

}  // namespace engine
