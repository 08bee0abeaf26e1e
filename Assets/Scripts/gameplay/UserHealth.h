#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
}

class GamePlayManager;

// Five health icons; changeHealth hides the one that GameConstants::hitCount
// has used up (health5 at the first hit, health1 at the fifth).
class UserHealth : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  GamePlayManager* gpm = nullptr;
  engine::SceneObject* health1 = nullptr;
  engine::SceneObject* health2 = nullptr;
  engine::SceneObject* health3 = nullptr;
  engine::SceneObject* health4 = nullptr;
  engine::SceneObject* health5 = nullptr;

  void changeHealth();
};
