/*
 * Drives a two-vehicle chooser. The buttons only move currentCar, and update turns that number
 * into the visible model and name on the next frame. The choice stays local to this object until
 * toLevelSelection writes it to GameConstants; leaving through toMainMenu drops it.
 */
#include "Assets/Scripts/vehicles/VehicleSelection.h"

#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "Assets/Scripts/state/SceneNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace {
using VS = VehicleSelection;
using Reg = engine::Registration<VS>;
}  // namespace

void VehicleSelection::registerType() {
  Reg("VehicleSelection",
      {Reg::field("btnSound", &VS::btnSound), Reg::field("smallCar", &VS::smallCar),
      Reg::field("largeCar", &VS::largeCar), Reg::field("carName", &VS::carName),
      Reg::field("currentCar", &VS::currentCar)},
      {Reg::method("nextCar", &VS::nextCar), Reg::method("prevCar", &VS::prevCar),
      Reg::method("toLevelSelection", &VS::toLevelSelection),
      Reg::method("toMainMenu", &VS::toMainMenu)});
}

void VehicleSelection::start() { currentCar = GameConstants::of(world()).activeCharacter; }

void VehicleSelection::update() {
  engine::Log::shared().info("currentCar: " + std::to_string(currentCar));
  if (currentCar != 1 && currentCar != 2) return;
  const bool large = currentCar == 1;
  setActiveIfPresent(largeCar, large);
  setActiveIfPresent(smallCar, !large);
  if (carName) carName->text = large ? kLargeCarName : kSmallCarName;
}

void VehicleSelection::playClick() {
  if (btnSound) btnSound->play();
}

void VehicleSelection::nextCar() {
  ++currentCar;
  // From 2 the step gives 3 and wraps to 1; a showroom number such as 5 becomes 6 and also lands
  // on 1.
  if (currentCar >= 3) currentCar = 1;
}

void VehicleSelection::prevCar() {
  // A showroom number comes down one press at a time: from 5 it takes three presses to reach 2,
  // and the display changes only then.
  if (currentCar != 1) --currentCar;
}

void VehicleSelection::toLevelSelection() {
  // Stored before the scene change, so that the scenes that follow find the new choice.
  GameConstants::of(world()).activeCharacter = currentCar;
  playClick();
  world().loadScene(scenes::kLevelSelection);
}

void VehicleSelection::toMainMenu() {
  playClick();
  world().loadScene(scenes::kMainMenu);
}
