#pragma once

#include <optional>

#include "Assets/Scripts/hud/LevelGoals.h"
#include "platform/core/Behaviour.h"

namespace engine {
class Camera;
class SceneObject;
class Text;
}  // namespace engine

class GamePlayManager;

// The HUD's pointer to the place the player must reach next (the parking
// spot, the active checkpoint, the mission pad) while it is off screen or
// behind the gameplay camera: `arrow` (an image of an upward arrow, its UI
// rectangle anchored at its parent's top-left) sits at the screen's edge
// turned towards it, with the distance in `distanceText` beside it. Both
// are hidden while the goal is in view, while the gameplay camera or the
// screen layer is off (cut-scenes, dialogs, the end-of-level camera) and
// once the level run has ended. Runs after the cameras have moved.
class GoalGuide : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  GamePlayManager* gpm = nullptr;
  engine::SceneObject* arrow = nullptr;
  engine::Text* distanceText = nullptr;
  // Reference pixels from the screen's edges to the arrow's centre; the top
  // one keeps it below the HUD's badges and buttons.
  float edgeInset = 60.0f;
  float topInset = 200.0f;
  // Reference pixels from the arrow's centre towards the screen's centre
  // where the distance label sits.
  float labelGap = 72.0f;

  void lateUpdate() override;

 private:
  engine::Camera* gameplayCamera() const;
  void show(bool visible);
  // Puts a UI object's centre at a window point; its rectangle is anchored
  // at its parent's top-left.
  static void placeAt(engine::SceneObject& uiObject, const engine::Vec2& windowPx, float canvasScale);

  std::optional<LevelGoals> goals_;
};
