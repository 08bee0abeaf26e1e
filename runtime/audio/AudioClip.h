/*
 * Holds one mono sound; a sample rate of zero or less gives a duration of 0.
 */
#pragma once

#include <vector>

namespace engine {

// Mono samples in -1..1.
struct AudioClip {
  std::vector<float> samples;
  int sampleRateHz = 44100;

  double durationSeconds() const {
    // 22050 samples at 44100 Hz last 0.5 seconds.
    return sampleRateHz > 0 ? static_cast<double>(samples.size()) / sampleRateHz : 0.0;
  }
};

}  // namespace engine
