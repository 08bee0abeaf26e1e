/*
 * Decides which levels can be entered and carries the chosen one to the gameplay scene. The stored
 * unlocked count, read through StoredProgress, drives both the lock icons and the check on each
 * press. A press goes through selectLevel(), checkIfLocked() and toGamePlay(), which schedules
 * ad() and then gameplay() by name. The level number travels in GameConstants::activeLevel, and
 * the same value picks the block of levels shown on the next visit.
 */
#include "Assets/Scripts/frontend/LevelSelection.h"

#include "Assets/Scripts/frontend/StoredProgress.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/ads/MavroAdHandler.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "Assets/Scripts/state/SceneNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"

namespace {
using Reg = engine::Registration<LevelSelection>;

// Must stay below the gameplay delay: ad() has to run while this scene is still loaded, here 1.5 s
// before gameplay() leaves it.
constexpr float kInterstitialDelaySeconds = 1.5f;
constexpr float kGamePlayDelaySeconds = 3.0f;
}  // namespace

// "ad" and "gameplay" are also the strings toGamePlay() schedules, so renaming either means
// changing both places.
void LevelSelection::registerType() {
  Reg("LevelSelection",
      {Reg::field("btnSound", &LevelSelection::btnSound), Reg::field("locks", &LevelSelection::locks),
      Reg::field("levels", &LevelSelection::levels), Reg::field("firstLevels", &LevelSelection::firstLevels),
      Reg::field("secondLevels", &LevelSelection::secondLevels), Reg::field("thirdLevels", &LevelSelection::thirdLevels),
      Reg::field("forthLevels", &LevelSelection::forthLevels),
      Reg::field("activeLevelScreen", &LevelSelection::activeLevelScreen),
      Reg::field("loading", &LevelSelection::loading), Reg::field("btnPressed", &LevelSelection::btnPressed),
      Reg::field("levelLockedPanel", &LevelSelection::levelLockedPanel),
      Reg::field("selectBtn", &LevelSelection::selectBtn)},
      {Reg::method("selectLevel", &LevelSelection::selectLevel),
      Reg::method("checkIfLocked", &LevelSelection::checkIfLocked),
      Reg::method("nextLevels", &LevelSelection::nextLevels), Reg::method("prevLevel", &LevelSelection::prevLevel),
      Reg::method("toGamePlay", &LevelSelection::toGamePlay), Reg::method("ad", &LevelSelection::ad),
      Reg::method("gameplay", &LevelSelection::gameplay), Reg::method("toMainMenu", &LevelSelection::toMainMenu),
      Reg::method("toVehicleSelection", &LevelSelection::toVehicleSelection),
      Reg::method("toggleLockPanel", &LevelSelection::toggleLockPanel),
      Reg::method("checkLevelsAreLocked", &LevelSelection::checkLevelsAreLocked),
      Reg::method("checkLevelBlocks", &LevelSelection::checkLevelBlocks)});
}

// The locks and the block are set once on entry; update() does not refresh them.
void LevelSelection::start() {
  GameConstants::of(world()).activeScene = 2;
  checkLevelsAreLocked();
  checkLevelBlocks();
  world().setTimeScale(1.0f);
}

void LevelSelection::update() {
  if (world().input().backReleased()) toVehicleSelection();
}

void LevelSelection::playClick() {
  if (btnSound) btnSound->play();
}

// Absent before the main menu's first start: only level 1 is open then.
int LevelSelection::unlockedCount() const { return StoredProgress::unlockedLevels(engine::WorldStore::of(world())); }

// Only hides locks and never shows one, so the scene must start with them active. With a count of
// 4, elements 0 to 3 (levels 1 to 4) lose their lock and level 5 keeps it. The loop is bounded by
// the list, so a count above its size does no harm.
void LevelSelection::checkLevelsAreLocked() {
  const int unlocked = unlockedCount();
  for (std::size_t i = 0; i < locks.size(); ++i) {
    if (static_cast<long>(i) < unlocked) setActiveIfPresent(locks[i], false);
  }
}

// The tests run from the highest block down, so the first match wins: 46 gives the fourth block,
// 45 the third, 16 the second, and 15 or less, including 0, the first.
void LevelSelection::checkLevelBlocks() {
  const int level = GameConstants::of(world()).activeLevel;
  engine::SceneObject* shown = level > 45 ? forthLevels : level > 30 ? thirdLevels : level > 15 ? secondLevels : firstLevels;
  for (engine::SceneObject* block : {firstLevels, secondLevels, thirdLevels, forthLevels})
    setActiveIfPresent(block, block == shown);
}

// With 4 pages, page 4 steps to 5, past the end, and returns to 1.
void LevelSelection::nextLevels() {
  playClick();
  if (++activeLevelScreen > static_cast<int>(levels.size())) activeLevelScreen = 1;
  showPage();
}

// Page 1 steps to 0 and wraps to the last page. With no pages the value stays 0, and showPage()
// then shows nothing.
void LevelSelection::prevLevel() {
  playClick();
  if (--activeLevelScreen <= 0) activeLevelScreen = static_cast<int>(levels.size());
  showPage();
}

// Turns the 1-based page into an index. The range check covers an empty list and a page number
// from the scene that has no page.
void LevelSelection::showPage() {
  for (engine::SceneObject* page : levels) setActiveIfPresent(page, false);
  const int index = activeLevelScreen - 1;
  if (index >= 0 && index < static_cast<int>(levels.size())) setActiveIfPresent(levels[static_cast<std::size_t>(index)], true);
}

// btnPressed and activeLevel must both be set before toGamePlay(), which otherwise puts the level
// back to 1. A locked level returns early and leaves both untouched.
void LevelSelection::selectLevel(int num) {
  playClick();
  if (!checkIfLocked(num)) return;
  btnPressed = true;
  GameConstants::of(world()).activeLevel = num;
  toGamePlay();
}

// Despite the name, the result is false for a locked level. With a count of 4, level 4 passes and
// level 5 does not; level 1 passes every time, since the count is at least 1. Passing restores the
// select button but does not close the locked panel, which toggleLockPanel() does.
bool LevelSelection::checkIfLocked(int leveltoCheck) {
  if (unlockedCount() < leveltoCheck) {
    setActiveIfPresent(levelLockedPanel, true);
    setActiveIfPresent(selectBtn, false);
    return false;
  }
  setActiveIfPresent(selectBtn, true);
  return true;
}

void LevelSelection::toGamePlay() {
  playClick();
  setActiveIfPresent(loading, true);
  // This method is registered too, so it can run without selectLevel(); with no level chosen in
  // this visit, play starts at level 1.
  if (!btnPressed) GameConstants::of(world()).activeLevel = 1;
  invoke("ad", kInterstitialDelaySeconds);
  invoke("gameplay", kGamePlayDelaySeconds);
  MavroAdHandler::showMREC(world());
}

void LevelSelection::ad() { MavroAdHandler::showExitInterstitial(world()); }

// Ends the wait begun in toGamePlay() and removes the medium rectangle shown there.
void LevelSelection::gameplay() {
  world().loadScene(scenes::kGamePlay);
  MavroAdHandler::hideMREC(world());
}

void LevelSelection::toMainMenu() {
  playClick();
  world().loadScene(scenes::kMainMenu);
}

// Leaves at once, without the loading object or a delay. update() calls this for the back key, so
// that press clicks like a button.
void LevelSelection::toVehicleSelection() {
  playClick();
  world().loadScene(scenes::kVehicleSelection);
}

void LevelSelection::toggleLockPanel(bool val) { setActiveIfPresent(levelLockedPanel, val); }
