/*
 * Enters the type in the registry with the same six field names that VehicleProfile registers and
 * an empty method list, so it offers data by name and nothing to call.
 */
#include "Assets/Scripts/vehicles/VehicleSpec.h"

#include "platform/core/Registration.h"

namespace {
using Reg = engine::Registration<VehicleSpec>;
}  // namespace

void VehicleSpec::registerType() {
  Reg("VehicleSpec",
      {Reg::field("massKg", &VehicleSpec::massKg), Reg::field("sizeMetres", &VehicleSpec::sizeMetres),
       Reg::field("wheelbaseMetres", &VehicleSpec::wheelbaseMetres), Reg::field("trackMetres", &VehicleSpec::trackMetres),
       Reg::field("wheelRadiusMetres", &VehicleSpec::wheelRadiusMetres),
       Reg::field("steeringLockDegrees", &VehicleSpec::steeringLockDegrees)},
      {});
}
