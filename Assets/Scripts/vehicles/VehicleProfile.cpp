/*
 * Ties the profile's measurements to names in the type registry and offers no methods; the values
 * take effect when VehicleHandling::apply copies them to the car.
 */
#include "Assets/Scripts/vehicles/VehicleProfile.h"

#include "platform/core/Registration.h"

namespace {
using Reg = engine::Registration<VehicleProfile>;
}  // namespace

void VehicleProfile::registerType() {
  Reg("VehicleProfile",
      {Reg::field("massKg", &VehicleProfile::massKg), Reg::field("sizeMetres", &VehicleProfile::sizeMetres),
       Reg::field("wheelbaseMetres", &VehicleProfile::wheelbaseMetres), Reg::field("trackMetres", &VehicleProfile::trackMetres),
       Reg::field("wheelRadiusMetres", &VehicleProfile::wheelRadiusMetres),
       Reg::field("steeringLockDegrees", &VehicleProfile::steeringLockDegrees)},
      {});
}
