/*
 * Applies the player's steering mode and sensitivities to the vehicle and keeps the on-screen
 * buttons in step. begin and settingChanged read the stored settings, and both go through
 * changeControls to set the mode. The steering and gear flags belong to the hub and are changed
 * here through references.
 */
#include "Assets/Scripts/gameplay/levelrun/DrivingControls.h"

#include "Assets/Scripts/settings/PlayerSettings.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/store/WorldStore.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleController.h"

DrivingControls::DrivingControls(const LevelRunScene& scene, const Buttons& buttons, bool& reverseCheck,
                                 bool& steeringCheck)
    : scene_(scene), buttons_(buttons), reverseCheck_(reverseCheck), steeringCheck_(steeringCheck) {}

// Loads the flag with the wanted mode, which changeControls applies and then flips. With the wheel
// stored, the flag is true, the car gets the wheel, and the flag ends false, naming the buttons as
// next.
void DrivingControls::begin() {
  const engine::Store& store = engine::WorldStore::of(scene_.world());
  steeringCheck_ = PlayerSettings::read(store, PlayerSettings::steeringMode()) == PlayerSettings::kSteeringWheel;
  changeControls();
  applySensitivities();
}

// The flag flips even without a vehicle or an image, so each call counts as a switch.
void DrivingControls::changeControls() {
  engine::VehicleController* controller = scene_.vehicle();
  engine::SceneObject* button = buttons_.changeControlsBtn;
  auto* image = button ? button->getComponent<engine::Image>() : nullptr;
  if (controller) controller->setSteeringWheelMode(steeringCheck_);
  if (image) image->sprite = steeringCheck_ ? buttons_.ButtonBtn : buttons_.steeringBtn;
  steeringCheck_ = !steeringCheck_;
}

void DrivingControls::showGears() {
  const struct {
    engine::SceneObject* button;
    bool shown;
  } gears[] = {{buttons_.reverseBtn, reverseCheck_},
               {buttons_.brakeBtn, reverseCheck_},
               {buttons_.driveBtn, !reverseCheck_},
               {buttons_.raceBtn, !reverseCheck_}};
  for (const auto& gear : gears) {
    if (gear.button) gear.button->setActive(gear.shown);
  }
}

void DrivingControls::settingChanged(const PlayerSetting& setting) {
  // Settings are told apart by address, so the caller has to pass the very object steeringMode()
  // returns, not a copy.
  if (&setting == &PlayerSettings::steeringMode()) {
    const bool wheel =
        PlayerSettings::read(engine::WorldStore::of(scene_.world()), setting) == PlayerSettings::kSteeringWheel;
    // steeringCheck names the mode the next switch selects, the other one.
    if (steeringCheck_ == wheel) changeControls();
  }
  applySensitivities();
}

void DrivingControls::applySensitivities() {
  engine::VehicleController* controller = scene_.vehicle();
  if (!controller) return;
  const engine::Store& store = engine::WorldStore::of(scene_.world());
  controller->keySteeringPerSecond =
      PlayerSettings::keySteeringPerSecond(PlayerSettings::read(store, PlayerSettings::keyboardSensitivity()));
  controller->stickExponent =
      PlayerSettings::stickExponent(PlayerSettings::read(store, PlayerSettings::gamepadSensitivity()));
}
