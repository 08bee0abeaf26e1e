#include "Assets/Scripts/gameplay/levelrun/LevelProgress.h"

#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"

LevelProgress::LevelProgress(const LevelRunScene& scene, engine::SceneObject* const& unlockPanel,
                             engine::SceneObject* const& unlockPanel2)
    : scene_(scene), milestones_(scene, unlockPanel, unlockPanel2) {}

void LevelProgress::advance() {
  GameConstants& state = GameConstants::of(scene_.world());
  const int passed = state.activeLevel;
  milestones_.unlockFor(passed);
  engine::Store& store = engine::WorldStore::of(scene_.world());
  const int unlocked = store.getInt(GameConstants::unlockedLevels, 0);
  state.activeLevel = passed + 1;
  if (passed >= unlocked) {
    engine::Log::shared().info("temp: " + std::to_string(passed + 1));
    store.setInt(GameConstants::unlockedLevels, passed + 1);
  }
  // One save for the level's stars, milestones and unlock: a kill can lose
  // the end of the level, never half of it.
  store.save();
}
