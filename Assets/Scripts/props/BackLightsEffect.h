#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class Light;
}

// Blinks two groups of lights in turn, `frequency` seconds each, from the
// first group; the lights are switched by (de)activating their objects.
// Entry i of `firstLights` pairs with entry i of `secondLights`.
class BackLightsEffect : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  std::vector<engine::Light*> firstLights;
  std::vector<engine::Light*> secondLights;
  float frequency = 0.5f;

  void start() override;

  void showFirstLight();
  void showSecondLight();

 private:
  void light(bool first);
};
