#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

// What a vehicle model is as a car: its size, its weight and where its wheels
// sit. It sits on the model's object (origin on the ground at the centre of
// the footprint, facing +z) and does nothing itself; VehicleHandling makes
// the player's car drive like the model it shows.
class VehicleProfile : public engine::Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  float massKg = 1200.0f;
  engine::Vec3 sizeMetres{1.7f, 1.45f, 3.9f};  // width, height, length
  float wheelbaseMetres = 2.45f;
  float trackMetres = 1.5f;
  float wheelRadiusMetres = 0.32f;
  float steeringLockDegrees = 34.4f;
};
