#include "Assets/Scripts/vehicles/VehicleHandling.h"

#include <algorithm>
#include <numbers>

#include "Assets/Scripts/vehicles/LoadPlayer.h"
#include "Assets/Scripts/vehicles/VehicleSpec.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/VehicleController.h"

namespace {
using Reg = engine::Registration<VehicleHandling>;

// How far a wheel hangs below its suspension mount with the car at rest:
// the rest length less the sag under the car's own weight, for the vehicle
// controller's suspension (per-kg stiffness, so the same for every mass).
constexpr float kWheelDropAtRestMetres = 0.18f;
}  // namespace

void VehicleHandling::registerType() {
  Reg("VehicleHandling",
      {Reg::field("groundBelowOriginMetres", &VehicleHandling::groundBelowOriginMetres),
       Reg::field("boxClearanceMetres", &VehicleHandling::boxClearanceMetres)},
      {});
}

void VehicleHandling::awake() {
  const auto* display = object().getComponent<LoadPlayer>();
  engine::SceneObject* model = display ? display->chosenModel() : nullptr;
  if (const auto* spec = model ? model->getComponent<VehicleSpec>() : nullptr) apply(*spec);
}

void VehicleHandling::apply(const VehicleSpec& spec) {
  if (auto* body = object().getComponent<engine::Rigidbody>()) body->massKg = spec.massKg;
  if (auto* controller = object().getComponent<engine::VehicleController>()) {
    controller->wheelTrackMetres = spec.trackMetres;
    controller->frontAxleMetres = spec.wheelbaseMetres / 2;
    controller->rearAxleMetres = -spec.wheelbaseMetres / 2;
    controller->wheelRadiusMetres = spec.wheelRadiusMetres;
    controller->axleHeightMetres = spec.wheelRadiusMetres + kWheelDropAtRestMetres - groundBelowOriginMetres;
    controller->steeringLockRadians = spec.steeringLockDegrees * std::numbers::pi_v<float> / 180.0f;
  }
  if (auto* box = object().getComponent<engine::BoxCollider>()) {
    const float height = std::max(spec.sizeMetres.y - boxClearanceMetres, 0.1f);
    box->size = {spec.sizeMetres.x, height, spec.sizeMetres.z};
    box->center = {0.0f, boxClearanceMetres + height / 2 - groundBelowOriginMetres, 0.0f};
  }
}
