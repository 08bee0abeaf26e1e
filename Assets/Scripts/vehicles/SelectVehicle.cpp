/*
 * Picks between two models from the chosen vehicle number, so that one is switched on and the
 * other off. The number is read in start alone; a later change of activeCharacter does not swap
 * the models.
 */
#include "Assets/Scripts/vehicles/SelectVehicle.h"

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "platform/core/Registration.h"

namespace {
using Reg = engine::Registration<SelectVehicle>;
}  // namespace

void SelectVehicle::registerType() {
  Reg("SelectVehicle",
      {Reg::field("largeCar", &SelectVehicle::largeCar), Reg::field("smallCar", &SelectVehicle::smallCar)},
      {});
}

void SelectVehicle::start() {
  const bool large = GameConstants::of(world()).activeCharacter == 1;
  setActiveIfPresent(largeCar, large);
  setActiveIfPresent(smallCar, !large);
}
