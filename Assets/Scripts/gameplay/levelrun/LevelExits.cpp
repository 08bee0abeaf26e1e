#include "Assets/Scripts/gameplay/levelrun/LevelExits.h"

#include "Assets/Scripts/ads/MavroAdHandler.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/state/SceneNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

LevelExits::LevelExits(const LevelRunScene& scene, engine::SceneObject* const& loadingPanel, int levelCount,
                       const char* leaveCall)
    : scene_(scene), loadingPanel_(loadingPanel), levelCount_(levelCount), leaveCall_(leaveCall) {}

void LevelExits::playActiveLevel() {
  scene_.playClick();
  if (!leaveAfterTheLastLevel()) scene_.world().loadScene(scenes::kGamePlay);
}

void LevelExits::replay() {
  engine::World& world = scene_.world();
  scene_.playClick();
  world.setTimeScale(1.0f);
  GameConstants& state = GameConstants::of(world);
  if (state.isLevelComplete) --state.activeLevel;
  world.reloadActiveScene();
}

void LevelExits::reload() {
  scene_.playClick();
  scene_.world().setTimeScale(1.0f);
  if (!leaveAfterTheLastLevel()) scene_.world().reloadActiveScene();
}

// The time scale returns to 1 before the call is scheduled, so leaving from
// the pause panel still takes the full wait.
void LevelExits::toMainMenuAfterWait() {
  engine::World& world = scene_.world();
  scene_.playClick();
  world.setTimeScale(1.0f);
  if (loadingPanel_) loadingPanel_->setActive(true);
  scene_.hub.invoke(leaveCall_, kLeaveDelaySeconds);
  MavroAdHandler::showMREC(world);
}

void LevelExits::toMainMenu() {
  scene_.world().loadScene(scenes::kMainMenu);
  MavroAdHandler::hideMREC(scene_.world());
}

// There is no level after the last: finishing it leads back to the levels,
// all of them passed, rather than to an empty lot.
bool LevelExits::leaveAfterTheLastLevel() {
  GameConstants& state = GameConstants::of(scene_.world());
  if (state.activeLevel <= levelCount_) return false;
  state.activeLevel = levelCount_;
  scene_.world().loadScene(scenes::kLevelSelection);
  return true;
}
