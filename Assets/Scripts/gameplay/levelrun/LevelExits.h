#pragma once

#include "Assets/Scripts/gameplay/levelrun/LevelRunScene.h"

// The ways out of a level run, each a scene load: the gameplay scene again
// (the next level, or a replay), or the main menu after a loading wait.
// Past the last level there is no level to play, so the ways that would
// play it lead to the level selection instead.
class LevelExits {
 public:
  static constexpr float kLeaveDelaySeconds = 3.0f;

  // `levelCount`: the last level's number. `leaveCall`: the hub's method
  // that runs toMainMenu(), scheduled by toMainMenuAfterWait.
  LevelExits(const LevelRunScene& scene, engine::SceneObject* const& loadingPanel, int levelCount,
             const char* leaveCall);

  // Plays GameConstants' activeLevel.
  void playActiveLevel();
  // Plays the level again: after a completion, the completed one.
  void replay();
  // Reloads the scene with activeLevel as it stands.
  void reload();
  // Shows the loading panel and leaves for the main menu after the wait.
  void toMainMenuAfterWait();
  void toMainMenu();

 private:
  // Past the last level, loads the level selection on the last level's
  // page and returns true; otherwise does nothing.
  bool leaveAfterTheLastLevel();

  const LevelRunScene& scene_;
  engine::SceneObject* const& loadingPanel_;
  int levelCount_;
  const char* leaveCall_;
};
