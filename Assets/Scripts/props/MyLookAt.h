#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
}

// Keeps its object facing `target` every frame, also while paused.
class MyLookAt : public engine::Behaviour {
 public:
  engine::SceneObject* target = nullptr;

  void update() override;
};
