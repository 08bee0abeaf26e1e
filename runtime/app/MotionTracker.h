#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {

class Transform;

// Tells, frame by frame, which transforms move: one counts as moving from
// the frame its world placement changes until it has stood still for
// kStillFrames frames. A transform seen for the first time counts as still
// (a scene's pieces stand where they were loaded). Each frame is
// beginFrame(), then moving() for every transform drawn, then endFrame(),
// which forgets the transforms not asked about (they are gone or hidden).
class MotionTracker {
 public:
  static constexpr std::uint64_t kStillFrames = 30;

  void beginFrame() { ++frame_; }
  // To be asked after the transform's world matrix was read this frame:
  // the move count it compares rises only for a change after a read.
  bool moving(const Transform& transform);
  void endFrame();

 private:
  struct Seen {
    std::uint32_t moveCount = 0;
    std::uint64_t movedFrame = 0;  // 0: never seen moving
    std::uint64_t seenFrame = 0;
  };
  std::unordered_map<const Transform*, Seen> seen_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
