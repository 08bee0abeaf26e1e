#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
}

// Shows the large model for vehicle 1 and the small one for any other
// chosen vehicle, once, when it starts.
class SelectVehicle : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::SceneObject* largeCar = nullptr;
  engine::SceneObject* smallCar = nullptr;

  void start() override;
};
