#pragma once

#include <cstddef>
#include <vector>

#include "Assets/Scripts/ghost/GhostDrive.h"

// Turns the car's pose seen each frame into samples every 1/kSampleHz
// seconds of the run's clock, each one where the car was at that instant
// (between the two frames around it), whatever the frame rate. It keeps at
// most `maxSamples`; later frames add nothing.
class GhostRecorder {
 public:
  explicit GhostRecorder(std::size_t maxSamples = 0) : maxSamples_(maxSamples) {}

  // The car at `clockSeconds` of the run (0 at its start, never going back).
  void observe(float clockSeconds, const GhostPose& pose);

  const std::vector<GhostPose>& samples() const { return samples_; }

 private:
  std::size_t maxSamples_;
  std::vector<GhostPose> samples_;
  float lastClock_ = 0.0f;
  GhostPose lastPose_;
};
