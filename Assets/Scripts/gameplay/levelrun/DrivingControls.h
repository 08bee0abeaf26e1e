#pragma once

#include "Assets/Scripts/gameplay/levelrun/LevelRunScene.h"
#include "platform/ui/Sprite.h"

struct PlayerSetting;

// The driving controls on screen: the steering-mode switch and the two gear
// sets (drive and accelerator forward, reverse and brake backward), and the
// player's settings as the car's controller applies them.
class DrivingControls {
 public:
  // The hub's buttons and images, by reference to its fields.
  struct Buttons {
    engine::SceneObject* const& changeControlsBtn;  // carries the Image whose sprite shows the next mode
    const engine::Sprite& steeringBtn;              // the steering-wheel mode
    const engine::Sprite& ButtonBtn;                // the steer-button mode
    engine::SceneObject* const& reverseBtn;
    engine::SceneObject* const& driveBtn;
    engine::SceneObject* const& raceBtn;
    engine::SceneObject* const& brakeBtn;
  };

  // `reverseCheck`: the reverse set is showing; `steeringCheck`: the next
  // switch selects the steering wheel. Both are the hub's fields.
  DrivingControls(const LevelRunScene& scene, const Buttons& buttons, bool& reverseCheck, bool& steeringCheck);

  // Sets the car to the steering mode and sensitivities the player chose.
  void begin();
  // Switches the steering mode and shows the image of the other one.
  void changeControls();
  // The buttons follow on the next showGears.
  void toggleReverse() { reverseCheck_ = !reverseCheck_; }
  // Shows the gear set reverseCheck names and hides the other.
  void showGears();
  void settingChanged(const PlayerSetting& setting);

 private:
  void applySensitivities();

  const LevelRunScene& scene_;
  Buttons buttons_;
  bool& reverseCheck_;
  bool& steeringCheck_;
};
