/*
 * Keeps one record per transform address and compares its move count with the last one seen;
 * endFrame() drops records this frame did not touch.
 */
#include "runtime/app/MotionTracker.h"

#include "platform/core/Transform.h"

namespace engine {

bool MotionTracker::moving(const Transform& transform) {
  const auto [it, added] = seen_.try_emplace(&transform);
  Seen& seen = it->second;
  if (added) {
    seen.moveCount = transform.moveCount();
  } else if (seen.moveCount != transform.moveCount()) {
    seen.moveCount = transform.moveCount();
    seen.movedFrame = frame_;
  }
  seen.seenFrame = frame_;
  // A change seen in frame 100 counts as moving through frame 129.
  return seen.movedFrame != 0 && frame_ - seen.movedFrame < kStillFrames;
}

void MotionTracker::endFrame() {
  std::erase_if(seen_, [&](const auto& entry) { return entry.second.seenFrame != frame_; });
}

}  // namespace engine
