#pragma once

class GamePlayManager;

// Whether the HUD's driving aids belong on screen: the level run is going
// on (not ended, not paused, no settings screen over it) and the player's
// car is out, seen through the gameplay view (the screen layer is up and
// the end-of-level camera is off).
class DrivingView {
 public:
  DrivingView() = delete;

  static bool isShowing(const GamePlayManager& gpm);
};
