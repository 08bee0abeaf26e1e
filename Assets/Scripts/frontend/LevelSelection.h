#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

// The controller of the level selection: lock icons from the saved unlocked
// count, pages of level buttons, the block of fifteen levels that holds the
// level last played, and the 3 s move to gameplay with the medium rectangle
// on screen and an interstitial asked for half way. The back key leads to the
// simple vehicle chooser.
class LevelSelection : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::AudioSource* btnSound = nullptr;
  std::vector<engine::SceneObject*> locks;   // element i: the lock of level i + 1
  std::vector<engine::SceneObject*> levels;  // pages, one shown at a time
  engine::SceneObject* firstLevels = nullptr;   // levels 1 to 15
  engine::SceneObject* secondLevels = nullptr;  // 16 to 30
  engine::SceneObject* thirdLevels = nullptr;   // 31 to 45
  engine::SceneObject* forthLevels = nullptr;   // 46 and above
  int activeLevelScreen = 1;                    // 1-based page of `levels` on show
  engine::SceneObject* loading = nullptr;
  bool btnPressed = false;  // a level was chosen in this visit
  engine::SceneObject* levelLockedPanel = nullptr;
  engine::SceneObject* selectBtn = nullptr;

  void start() override;
  void update() override;

  void selectLevel(int num);
  // True when `leveltoCheck` may be played; shows the locked panel when not.
  bool checkIfLocked(int leveltoCheck);
  void nextLevels();
  void prevLevel();
  void toGamePlay();
  // Run by the scheduled calls of toGamePlay.
  void ad();
  void gameplay();
  void toMainMenu();
  void toVehicleSelection();
  void toggleLockPanel(bool val);
  void checkLevelsAreLocked();
  void checkLevelBlocks();

 private:
  void playClick();
  int unlockedCount() const;
  void showPage();
};
