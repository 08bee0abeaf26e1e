/*
 * Refreshes the HUD readout from the player's vehicle on each update. The car is looked up anew
 * every time, the display is shown or hidden to match the switch, and the labels and icon are
 * written only while it shows. A label or icon that is not set is passed over and the others still
 * work.
 */
#include "Assets/Scripts/hud/DriveReadout.h"

#include <cmath>
#include <string>

#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "Assets/Scripts/settings/PlayerSettings.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace {
using Reg = engine::Registration<DriveReadout>;

void setText(engine::Text* text, const std::string& value) {
  if (text && text->text != value) text->text = value;
}

// Whole numbers: km/h whichever way the car rolls, degrees either way the
// wheels turn (the tyre shows which).
std::string speedLabel(float speedKmh) { return std::to_string(std::lround(std::abs(speedKmh))); }
std::string angleLabel(float degrees) { return std::to_string(std::lround(std::abs(degrees))) + "\xC2\xB0"; }
}  // namespace

void DriveReadout::registerType() {
  Reg("DriveReadout",
      {Reg::field("gpm", &DriveReadout::gpm), Reg::field("display", &DriveReadout::display),
       Reg::field("speedText", &DriveReadout::speedText), Reg::field("gearText", &DriveReadout::gearText),
       Reg::field("wheelIcon", &DriveReadout::wheelIcon), Reg::field("wheelAngleText", &DriveReadout::wheelAngleText)});
}

DriveReadout::DriveReadout() : switch_(PlayerSettings::speedReadout()) {}

void DriveReadout::update() {
  auto* car = gpm && gpm->player ? gpm->player->getComponent<engine::VehicleController>() : nullptr;
  // A non-null car implies a non-null gpm, which the dereference here relies on.
  const bool showing = car && switch_.showing(*gpm, world());
  setActiveIfPresent(display, showing);
  if (!showing) return;
  setText(speedText, speedLabel(car->speedKmh()));
  setText(gearText, car->reverseGear() ? "R" : "D");
  // The steering value scales the lock angle: 0.5 of a 0.6 radian lock is 0.3 radians, about 17.2
  // degrees. The icon keeps sign and fraction, the label reads 17.
  const float wheelDegrees = glm::degrees(car->steeringNow() * car->steeringLockRadians);
  setText(wheelAngleText, angleLabel(wheelDegrees));
  if (wheelIcon) wheelIcon->transform().setLocalEulerAngles({0.0f, 0.0f, wheelDegrees});
}
