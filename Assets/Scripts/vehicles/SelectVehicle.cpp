#include "Assets/Scripts/vehicles/SelectVehicle.h"

#include "Assets/Scripts/GameConstants.h"
#include "Assets/Scripts/SetActiveIfPresent.h"
#include "platform/core/Registration.h"

namespace {
using Reg = engine::Registration<SelectVehicle>;
const Reg registration("SelectVehicle",
                       {Reg::field("largeCar", &SelectVehicle::largeCar), Reg::field("smallCar", &SelectVehicle::smallCar)},
                       {});
}  // namespace

void SelectVehicle::start() {
  const bool large = GameConstants::activeCharacter == 1;
  setActiveIfPresent(largeCar, large);
  setActiveIfPresent(smallCar, !large);
}
