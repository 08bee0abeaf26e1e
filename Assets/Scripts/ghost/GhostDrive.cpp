/*
 * Works out poses, lengths and rankings from a drive's evenly spaced samples, where sample i
 * belongs to the time i / sampleHz.
 */
#include "Assets/Scripts/ghost/GhostDrive.h"

#include <algorithm>
#include <cmath>

GhostPose GhostPose::between(const GhostPose& from, const GhostPose& to, float fraction) {
  return {glm::mix(from.position, to.position, fraction), glm::slerp(from.rotation, to.rotation, fraction)};
}

std::size_t GhostDrive::maxSamples(float timeLimitSeconds) {
  const float seconds = std::max(timeLimitSeconds, 0.0f) + kPastTheTimeLimitSeconds;
  // The extra one is the sample at time 0: a 60 s limit gives 70 s, so 70 * 20 + 1 = 1401 samples.
  return static_cast<std::size_t>(std::ceil(seconds * static_cast<float>(kSampleHz))) + 1;
}

float GhostDrive::durationSeconds() const {
  if (samples.empty() || sampleHz <= 0) return 0.0f;
  return static_cast<float>(samples.size() - 1) / static_cast<float>(sampleHz);
}

std::optional<GhostPose> GhostDrive::poseAt(float seconds) const {
  if (samples.empty() || sampleHz <= 0 || seconds < 0.0f) return std::nullopt;
  const float position = seconds * static_cast<float>(sampleHz);
  const auto last = static_cast<float>(samples.size() - 1);
  if (position > last) return std::nullopt;
  const float whole = std::floor(position);
  const auto index = static_cast<std::size_t>(whole);
  // Exactly on the last sample there is no next one to blend with.
  if (index + 1 >= samples.size()) return samples.back();
  // At 0.12 s and 20 samples a second the position is 2.4: four tenths of the way from sample 2 to
  // sample 3.
  return GhostPose::between(samples[index], samples[index + 1], position - whole);
}

bool GhostDrive::betterThan(const GhostDrive* kept) const {
  if (!kept) return true;
  if (stars != kept->stars) return stars > kept->stars;
  // Strictly more time, so a full tie leaves the kept drive in place.
  return timeLeftSeconds > kept->timeLeftSeconds;
}
