#pragma once

#include "platform/core/Behaviour.h"

class VehicleProfile;

// Makes the player's car drive like the vehicle it shows: when the car
// object first becomes active, it takes the profile of the model that the
// object's LoadPlayer will show and gives the car that model's mass, wheel
// positions, steering lock and collision box. It must come before the rigid
// body and the collider in the object's component list, so that the physics
// body is made with these values.
class VehicleHandling : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  // How far below the car object's origin (its centre of mass) the models'
  // ground lies; the scene places the models there.
  float groundBelowOriginMetres = 0.5f;
  // Gap between the ground and the bottom of the collision box, so that the
  // box rides clear of kerbs and ramps and only the wheels touch the road.
  float boxClearanceMetres = 0.25f;

  void awake() override;
  // Gives this object's car the handling of `profile`.
  void apply(const VehicleProfile& profile);
};
