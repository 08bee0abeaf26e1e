#pragma once

#include "Assets/Scripts/scenery/SurroundLayout.h"
#include "platform/core/Behaviour.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

class LevelManager;

// Makes the level being played a place: once its group is active, builds
// the lot's surround from the group's extent (see SurroundLayout), numbers
// its bays and, when the level is seen by night, lights the lamps and the
// player's car. Level files need nothing for it. A scene without levels (a
// menu's backdrop) names its one group in `lot` instead.
class LotSurround : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  // Whose level groups to dress.
  LevelManager* levelManager = nullptr;
  // The group to dress when there is no level manager.
  engine::SceneObject* lot = nullptr;
  // Picks the surround's buildings and trees for `lot`; a level's number does it for a level.
  int lotSeed = 1;
  // The paint that marks a bay's surface; bays get their numbers by it.
  engine::Material* bayMarking = nullptr;
  float marginMetres = SurroundStyle{}.marginMetres;

  void update() override;

  // The root of what was built for the level being played; nullptr before.
  engine::SceneObject* built() const { return built_; }

 private:
  void dress(engine::SceneObject& level, int levelNumber);
  // Says which pieces the lot leaves out or cannot show, once per level file.
  void warnAbout(const LotPieceFaults& faults, const engine::SceneObject& level, int levelNumber) const;

  engine::SceneObject* dressedLevel_ = nullptr;
  engine::SceneObject* built_ = nullptr;
};
