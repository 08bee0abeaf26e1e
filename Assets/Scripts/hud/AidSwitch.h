#pragma once

#include "Assets/Scripts/settings/SwitchSetting.h"

namespace engine {
class World;
}

class GamePlayManager;
struct PlayerSetting;

// Whether a driver aid of the HUD is on screen this frame: its on/off
// setting is on and the driving view shows (DrivingView), so a change made
// on the settings screen (which covers the view) holds from the moment the
// player drives on.
class AidSwitch {
 public:
  explicit AidSwitch(const PlayerSetting& setting) : setting_(setting) {}

  bool showing(const GamePlayManager& gpm, engine::World& world);

 private:
  SwitchSetting setting_;
};
