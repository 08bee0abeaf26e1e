/*
 * Resamples per-frame poses onto a fixed time grid, where the number of samples kept so far gives
 * the next one's time.
 */
#include "Assets/Scripts/ghost/GhostRecorder.h"

void GhostRecorder::observe(float clockSeconds, const GhostPose& pose) {
  if (samples_.empty()) {
    if (maxSamples_ > 0) samples_.push_back(pose);
  } else {
    const float span = clockSeconds - lastClock_;
    for (;;) {
      if (samples_.size() >= maxSamples_) break;
      const float due = static_cast<float>(samples_.size()) / static_cast<float>(GhostDrive::kSampleHz);
      if (due > clockSeconds) break;
      // A frame with no clock advance would divide by zero, so it takes fraction 1 instead.
      const float fraction = span > 0.0f ? (due - lastClock_) / span : 1.0f;
      samples_.push_back(GhostPose::between(lastPose_, pose, fraction));
    }
  }
  lastClock_ = clockSeconds;
  lastPose_ = pose;
}
