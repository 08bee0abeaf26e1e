#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

class GamePlayManager;

// The mission message box of the gameplay scene. When the scene starts it
// is up with the level's mission text and shrinks away after a few seconds;
// scaleUp pops it up again with any text. While it is up the in-game screen
// layer is hidden. The box grows and shrinks by the animator on its object
// (or a child) through the bool parameter "complete": false holds it at
// full size, true plays the shrinking.
class DialogScript : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::Text* dialogText = nullptr;
  GamePlayManager* gpm = nullptr;

  static constexpr float kOpeningSeconds = 4.5f;
  static constexpr float kMessageSeconds = 3.5f;
  static constexpr float kShrinkSeconds = 1.2f;
  static constexpr const char* kCompleteParameter = "complete";

  // The built-in mission text of levels 1 to 10; empty for the others,
  // whose box keeps the text the scene gave it.
  static std::string missionText(int level);

  void start() override;

  void scaleUp(const std::string& textToDisplay);
  void scaleDown();
  void hideDialog();

 private:
  void hideScreenLayer();
  void setComplete(bool complete);
  engine::Animator* animator();
};
