#pragma once

#include "Assets/Scripts/gameplay/levelrun/LevelRunScene.h"

class DrivingControls;
class SettingsPanel;

// The settings screen during a level: opened over the pause panel, which
// it hides (with its medium rectangle) until the screen closes; a changed
// setting reaches the driving controls at once.
class SettingsScreen {
 public:
  SettingsScreen(const LevelRunScene& scene, SettingsPanel* const& settingsPanel,
                 engine::SceneObject* const& pausePanel, DrivingControls& controls);

  // Subscribes to the screen's changes and its closing.
  void listen();
  void open();
  // Closes the screen if it is open; false when there was nothing to close.
  bool back();

 private:
  void closed();

  const LevelRunScene& scene_;
  SettingsPanel* const& settingsPanel_;
  engine::SceneObject* const& pausePanel_;
  DrivingControls& controls_;
  bool overPause_ = false;
};
