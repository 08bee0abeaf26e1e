#pragma once

#include "Assets/Scripts/gameplay/levelrun/LevelRunScene.h"

class SettingsScreen;

// Pausing and resuming a level, by the pause panel's buttons and by the
// back key. A pause stops time and silences the scene; GameConstants'
// pauseCheck stays set until a short settle after the resume.
class PauseMenu {
 public:
  static constexpr float kSettleSeconds = 0.4f;

  // `settledCall`: the hub's method that runs settled(), scheduled by resume.
  // `runEnded` is the hub's flag that the level run is over.
  PauseMenu(const LevelRunScene& scene, engine::SceneObject* const& pausePanel, const bool& runEnded,
            SettingsScreen& settings, const char* settledCall);

  void pause();
  void resume();
  void settled();
  // The back key closes the settings screen if it is open, else pauses a
  // running level and resumes a paused one; once the run has ended its
  // panels' own buttons lead on.
  void backKey();

 private:
  const LevelRunScene& scene_;
  engine::SceneObject* const& pausePanel_;
  const bool& runEnded_;
  SettingsScreen& settings_;
  const char* settledCall_;
};
