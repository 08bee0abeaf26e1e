#pragma once

namespace engine {
class World;
}

class GamePlayManager;
struct PlayerSetting;

// Whether a driver aid of the HUD is on screen this frame: its on/off
// setting is on and the driving view shows (DrivingView). The setting is
// read again each time the view comes back, so a change made on the
// settings screen (which covers the view) holds from the moment the player
// drives on, and a broken stored value is reported once, not every frame.
class AidSwitch {
 public:
  explicit AidSwitch(const PlayerSetting& setting) : setting_(setting) {}

  bool showing(const GamePlayManager& gpm, engine::World& world);

 private:
  const PlayerSetting& setting_;
  bool viewWasShowing_ = false;
  bool on_ = false;
};
