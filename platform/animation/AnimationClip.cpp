/*
 * Measures a clip and finds the events that playback has passed, working on state time that keeps
 * growing across the passes of a loop.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Looks only at each track's last key, so keys must be in ascending time; events may be in any
// order. An empty clip has length 0.
float AnimationClip::lengthSeconds() const {
  float length = 0.0f;
  for (const auto& track : tracks) {
    if (!track.keys.empty()) length = std::max(length, track.keys.back().timeSeconds);
  }
  for (const auto& event : events) length = std::max(length, event.timeSeconds);
  return length;
}

std::vector<const AnimationEvent*> AnimationClip::eventsBetween(float fromSeconds, float toSeconds) const {
  std::vector<const AnimationEvent*> due;
  if (events.empty() || toSeconds <= fromSeconds) return due;
  const float length = lengthSeconds();
  const bool repeats = loop && length > 0.0f;
  // With length 2 and an event at 0.5, the span (1.5, 4.6] covers passes 0 to 2 and yields the
  // event at 2.5 and 4.5. The clamp lets a negative start, used on entry, begin at pass 0.
  const float firstPass = repeats ? std::floor(std::max(fromSeconds, 0.0f) / length) : 0.0f;
  const float lastPass = repeats ? std::floor(toSeconds / length) : 0.0f;
  for (float pass = firstPass; pass <= lastPass; pass += 1.0f) {
    std::vector<const AnimationEvent*> inPass;
    for (const auto& event : events) {
      const float at = event.timeSeconds + pass * (repeats ? length : 0.0f);
      // Open at the start and closed at the end, so back-to-back spans report an event on their
      // shared boundary once.
      if (at > fromSeconds && at <= toSeconds) inPass.push_back(&event);
    }
    std::stable_sort(inPass.begin(), inPass.end(),
                     [](const AnimationEvent* a, const AnimationEvent* b) { return a->timeSeconds < b->timeSeconds; });
    due.insert(due.end(), inPass.begin(), inPass.end());
  }
  return due;
}

}  // namespace engine
