#pragma once

namespace engine {

// The browser's side of the sound device. A page's audio context stays
// suspended until the player has touched, clicked or pressed a key; SDL makes
// the context when the device opens, and this wakes it if the browser held
// it back.
class BrowserAudio {
 public:
  // Call from the frame that saw the player's first press.
  static void resumeAfterGesture();
};

}  // namespace engine
