#pragma once

#include "Assets/Scripts/hud/AidSwitch.h"
#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class GamePlayManager;

// The HUD's speed, gear and wheel readout beside the pedals: the car's
// speed in km/h whichever way it rolls, the gear the car drives in ("D", or
// "R" while it is in reverse, as its reversing lamps show), and the front
// wheels' angle: `wheelIcon` turns with them (clockwise for a right turn)
// and `wheelAngleText` gives the angle in whole degrees. `display` is
// hidden while the setting is off and whenever the driving view is not
// showing.
class DriveReadout : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();
  DriveReadout();

  GamePlayManager* gpm = nullptr;
  engine::SceneObject* display = nullptr;
  engine::Text* speedText = nullptr;
  engine::Text* gearText = nullptr;
  engine::SceneObject* wheelIcon = nullptr;
  engine::Text* wheelAngleText = nullptr;

  void update() override;

 private:

  AidSwitch switch_;
};
