#pragma once

#include "platform/math/Math.h"

namespace engine {

// One finger on the screen, each its own pointer, by the small id its device
// gave it when it came down.
struct Touch {
  int id = 0;
  Vec2 position{0.0f};  // pixels from the window's top-left
  Vec2 moved{0.0f};     // movement this frame, pixels
  bool held = false;      // on the screen at the end of the frame
  bool pressed = false;   // came down this frame
  bool released = false;  // lifted this frame; it stays listed until the frame ends
  // Came down on a UI button: the whole press is the UI's, wherever it slides.
  bool onUi = false;
  // Held and not the UI's: the game's to read (a camera drag, the steering wheel).
  bool free() const { return held && !onUi; }
};

}  // namespace engine
