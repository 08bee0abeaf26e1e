#pragma once

#include "Assets/Scripts/gameplay/levelrun/LevelRunScene.h"

// The rate-the-app panel: offered at every second level completion of the
// app's run (GameConstants' rateUsCount counts them) until the player has
// rated, which the store remembers.
class RatePrompt {
 public:
  RatePrompt(const LevelRunScene& scene, engine::SceneObject* const& rateUsPanel);

  // True: counts a completion, and on every second one shows the panel
  // unless the player has rated. False: hides the panel.
  void toggle(bool val);
  // Opens the store page, remembers that the player rated, hides the panel.
  void rate();

 private:
  const LevelRunScene& scene_;
  engine::SceneObject* const& rateUsPanel_;
};
