#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
}

// Keeps its object facing `target` every frame, also while paused.
class MyLookAt : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::SceneObject* target = nullptr;

  void update() override;
};
