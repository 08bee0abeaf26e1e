/*
 * Fills and runs the list of restorers. Each keep() call stores a reference to one static with a
 * copy of its value at that moment, and restore() assigns the copies back. The object must
 * therefore be constructed before anything changes that state.
 */
#include "tests/common/AppStateReset.h"

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "mediation/MediationSdk.h"

AppStateReset::AppStateReset() {
  keep(GameConstants::activeLevel);
  keep(GameConstants::activeCharacter);
  keep(GameConstants::activeScene);
  keep(GameConstants::isLevelComplete);
  keep(GameConstants::isLevelFail);
  keep(GameConstants::hitCount);
  keep(GameConstants::firstObjectiveCleared);
  keep(GameConstants::secondObjectiveCleared);
  keep(GameConstants::thirdObjectiveCleared);
  keep(GameConstants::isAlert);
  keep(GameConstants::lastEnemyCheck);
  keep(GameConstants::enemyDeadCount);
  keep(GameConstants::isHeliInAir);
  keep(GameConstants::rateUsCount);
  keep(GameConstants::pauseCheck);
  keep(GameConstants::policyPanelOn);
  keep(GameConstants::firstTimeCheck);
  keep(GameConstants::parkingCount);
  keep(GameConstants::bombCount);
  keep(GameConstants::toggleAdCheck);
  keep(GameConstants::privacyCount);
  keep(GameConstants::bulletCount);
  keep(GameConstants::firstTimeAdCheck);
  keep(GameConstants::riderCount);
  keep(MediationSdk::_instance);
  keep(MediationSdk::OnRewardedVideoCompletedEvent);
  // The launch mode is reached through a getter and a setter, not as a variable, so keep() cannot
  // take it.
  restorers_.push_back([initial = LevelManager::launchTestMode()] { LevelManager::setLaunchTestMode(initial); });
}

void AppStateReset::restore() const {
  for (const auto& restoreOne : restorers_) restoreOne();
}
