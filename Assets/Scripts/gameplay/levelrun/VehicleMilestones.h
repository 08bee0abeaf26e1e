#pragma once

#include "Assets/Scripts/gameplay/levelrun/LevelRunScene.h"

// The vehicles that completing (or skipping) a level unlocks: the first two
// are announced on `unlockPanel`, the later four on `unlockPanel2`.
class VehicleMilestones {
 public:
  VehicleMilestones(const LevelRunScene& scene, engine::SceneObject* const& unlockPanel,
                    engine::SceneObject* const& unlockPanel2);

  // Saves the vehicle `level` unlocks, if any, and shows its panel; a
  // milestone passed again is saved and announced again.
  void unlockFor(int level) const;

 private:
  const LevelRunScene& scene_;
  engine::SceneObject* const& unlockPanel_;
  engine::SceneObject* const& unlockPanel2_;
};
