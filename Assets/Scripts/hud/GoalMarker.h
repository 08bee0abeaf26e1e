#pragma once

#include <optional>

#include "Assets/Scripts/hud/LevelGoals.h"
#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
}

class GamePlayManager;

// A glowing disc on the ground at the place the player must reach next
// when that is a step before the spot (a checkpoint, a mission pad, a
// cut-scene stop); the spot's own painted bay marks the spot. `disc` (a flat
// drawn object, one metre across before scaling) lies at the bottom of the
// place's trigger box, a little wider than the box, and breathes so that it
// catches the eye. Hidden with no such place and once the level run has ended.
class GoalMarker : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  GamePlayManager* gpm = nullptr;
  engine::SceneObject* disc = nullptr;
  float leastDiameterMetres = 2.4f;
  float widerThanPlaceMetres = 0.8f;
  float breathShare = 0.08f;        // of the diameter, either way
  float breathsPerSecond = 0.8f;
  float thicknessMetres = 0.02f;

  void lateUpdate() override;

 private:
  void show(bool visible);

  std::optional<LevelGoals> goals_;
};
