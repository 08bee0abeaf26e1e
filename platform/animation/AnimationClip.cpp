#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationClip::lengthSeconds() const {
  float length = 0.0f;
  for (const auto& track : tracks) {
    if (!track.keys.empty()) length = std::max(length, track.keys.back().timeSeconds);
  }
  return length;
}

}  // namespace engine
