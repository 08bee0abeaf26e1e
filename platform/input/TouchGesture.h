#pragma once

#include <set>

#include "platform/math/Math.h"

namespace engine {

class Input;

// What the game's fingers (held, not the UI's, not in `ignored`) did this
// frame, as a camera reads them: their mean movement, a drag with one finger
// or two, and how far the first two of them spread apart, a pinch.
struct TouchGesture {
  Vec2 dragPixels{0.0f};
  // Their distance now over their distance a frame ago: above 1 spread
  // apart, below 1 pinched together; 1 with fewer than two fingers.
  float pinchScale = 1.0f;

  static TouchGesture of(const Input& input, const std::set<int>& ignored = {});
};

}  // namespace engine
