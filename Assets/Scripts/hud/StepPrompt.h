#pragma once

#include <optional>
#include <string>

#include "Assets/Scripts/hud/LevelGoals.h"
#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class GamePlayManager;

// The HUD's line that says what to do next on a level with steps before its
// spot (checkpoints, mission pads, cut-scene stops): `text` shows the step
// of the place the player must reach now, and `badge` (the line's
// background, holding the text) shows while there is one. The place's own
// StepHint says it where it has one; otherwise the line of its kind. A
// checkpoint's line ends with which one it is ("2 of 4"). Levels with a
// spot alone keep the line hidden, as does a level run that has ended.
class StepPrompt : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  GamePlayManager* gpm = nullptr;
  engine::SceneObject* badge = nullptr;
  engine::Text* text = nullptr;
  std::string checkpointText = "Drive through the blue checkpoint";
  std::string missionStepText = "Drive onto the glowing marker and wait";
  std::string spotText = "Now park in the green bay";

  void lateUpdate() override;

  // The line for a place; empty for none.
  std::string lineFor(const std::optional<LevelGoals::Place>& place) const;

 private:
  void show(bool visible);

  std::optional<LevelGoals> goals_;
};
