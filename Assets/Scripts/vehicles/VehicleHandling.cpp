/*
 * Carries the measurements of the displayed model over to the car object's components. The model
 * comes from LoadPlayer::chosenModel, which works from the lists and the chosen number, so
 * LoadPlayer::start need not have run yet. The profile's heights count from the ground, and apply
 * shifts them by groundBelowOriginMetres into the car's own frame.
 */
#include "Assets/Scripts/vehicles/VehicleHandling.h"

#include <algorithm>
#include <numbers>

#include "Assets/Scripts/vehicles/LoadPlayer.h"
#include "Assets/Scripts/vehicles/VehicleProfile.h"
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

// Without a LoadPlayer, a model or a profile on it, the car keeps the values its components
// already have.
void VehicleHandling::awake() {
  const auto* display = object().getComponent<LoadPlayer>();
  engine::SceneObject* model = display ? display->chosenModel() : nullptr;
  if (const auto* profile = model ? model->getComponent<VehicleProfile>() : nullptr) apply(*profile);
}

void VehicleHandling::apply(const VehicleProfile& profile) {
  if (auto* body = object().getComponent<engine::Rigidbody>()) body->massKg = profile.massKg;
  if (auto* controller = object().getComponent<engine::VehicleController>()) {
    controller->wheelTrackMetres = profile.trackMetres;
    // The axles sit evenly about the origin, front towards +z: a wheelbase of 2.45 gives 1.225 and
    // -1.225.
    controller->frontAxleMetres = profile.wheelbaseMetres / 2;
    controller->rearAxleMetres = -profile.wheelbaseMetres / 2;
    controller->wheelRadiusMetres = profile.wheelRadiusMetres;
    // A wheel radius of 0.32 gives 0.32 + 0.18 - 0.5 = 0, level with the origin.
    controller->axleHeightMetres = profile.wheelRadiusMetres + kWheelDropAtRestMetres - groundBelowOriginMetres;
    controller->steeringLockRadians = profile.steeringLockDegrees * std::numbers::pi_v<float> / 180.0f;
  }
  if (auto* box = object().getComponent<engine::BoxCollider>()) {
    // A height of 1.45 with 0.25 clearance gives a box 1.2 high centred at 0.25 + 0.6 - 0.5 =
    // 0.35, so its bottom is at -0.25, above ground at -0.5. The minimum of 0.1 keeps the box from
    // vanishing or turning negative for a very low model.
    const float height = std::max(profile.sizeMetres.y - boxClearanceMetres, 0.1f);
    box->size = {profile.sizeMetres.x, height, profile.sizeMetres.z};
    box->center = {0.0f, boxClearanceMetres + height / 2 - groundBelowOriginMetres, 0.0f};
  }
}
