#pragma once

#include "Assets/Scripts/gameplay/levelrun/LevelRunScene.h"
#include "Assets/Scripts/gameplay/levelrun/VehicleMilestones.h"

// The saved progress a passed level (completed or skipped) earns.
class LevelProgress {
 public:
  LevelProgress(const LevelRunScene& scene, engine::SceneObject* const& unlockPanel,
                engine::SceneObject* const& unlockPanel2);

  // Unlocks the active level's vehicle, moves GameConstants' activeLevel on
  // to the next level and, unless the saved count of unlocked levels
  // already covers it, saves the raised count.
  void advance();

 private:
  const LevelRunScene& scene_;
  VehicleMilestones milestones_;
};
