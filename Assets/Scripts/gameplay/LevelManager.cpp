/*
 * Places the active level in the scene: it adds that level's group from its file and stands the
 * player's vehicle on the group's starting point. For a test run, awake first replaces the level
 * and vehicle in GameConstants, which start then reads. Groups are built on demand and kept in
 * `levels` and `startingPoints`, two lists that run in step with `levelFiles`, so level n sits at
 * index n - 1 in each.
 */
#include "Assets/Scripts/gameplay/LevelManager.h"

#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace {
using Reg = engine::Registration<LevelManager>;

engine::SceneObject* entryOf(const std::vector<engine::SceneObject*>& list, int levelNumber) {
  // Level 0 gives -1, which turns into a huge unsigned index and fails the size test, so one
  // comparison covers numbers too low and too high.
  const auto index = static_cast<std::size_t>(levelNumber - 1);
  return index < list.size() ? list[index] : nullptr;
}

// Looks at direct children only and returns the first match; a starting point nested deeper in the
// group is not found.
engine::SceneObject* childNamed(engine::SceneObject& parent, const std::string& name) {
  for (engine::Transform* child : parent.transform().children()) {
    if (child->object().name() == name) return &child->object();
  }
  return nullptr;
}

}  // namespace

void LevelManager::registerType() {
  Reg("LevelManager",
                       {Reg::field("testMode", &LevelManager::testMode), Reg::field("gpm", &LevelManager::gpm),
                        Reg::field("levelFiles", &LevelManager::levelFiles),
                        Reg::field("levelSlot", &LevelManager::levelSlot),
                        Reg::field("lvlTxt", &LevelManager::lvlTxt), Reg::field("level", &LevelManager::level),
                        Reg::field("character", &LevelManager::character)},
                       {Reg::method("loadLevel", &LevelManager::loadLevel),
                        Reg::method("togglePlayer", &LevelManager::togglePlayer),
                        Reg::method("startGame", &LevelManager::startGame)});
}

// Runs before any start of the scene, so everything that reads the active
// level or vehicle when it starts sees the test values.
void LevelManager::awake() {
  // Launch values win over those set in the scene; with neither a launch test nor testMode, the
  // level chosen earlier stands.
  if (const std::optional<TestMode> launch = launchTestMode(world())) {
    testMode = true;
    level = launch->level;
    character = launch->character;
  }
  if (!testMode) return;
  GameConstants::of(world()).activeLevel = level;
  GameConstants::of(world()).activeCharacter = character;
}

void LevelManager::start() {
  loadLevel();
  if (lvlTxt) lvlTxt->text = "Level: " + std::to_string(GameConstants::of(world()).activeLevel);
}

engine::SceneObject* LevelManager::buildLevel(int levelNumber) {
  if (levelNumber < 1 || static_cast<std::size_t>(levelNumber) > levelFiles.size()) return nullptr;
  // The first call fills both lists with null entries; later the size already fits, so groups
  // built before are kept.
  levels.resize(levelFiles.size(), nullptr);
  startingPoints.resize(levelFiles.size(), nullptr);
  const auto index = static_cast<std::size_t>(levelNumber - 1);
  if (levels[index]) return levels[index];
  engine::SceneObject* group = world().addFromFile(levelFiles[index], false, levelSlot);
  // The entry stays null after a failed load, so the next call for this level tries the file
  // again.
  if (!group) return nullptr;
  levels[index] = group;
  startingPoints[index] = childNamed(*group, kStartingPointName);
  return group;
}

void LevelManager::loadLevel() {
  const int n = GameConstants::of(world()).activeLevel;
  if (n < 1 || n > kLevelCount) return;
  engine::SceneObject* group = buildLevel(n);
  // Must follow buildLevel, which fills `startingPoints`; looked up earlier, a level not yet built
  // would come back null.
  engine::SceneObject* startingPoint = entryOf(startingPoints, n);
  engine::SceneObject* player = gpm ? gpm->player : nullptr;
  // A scene that lacks a part of the level cannot place it; placing half of
  // it (a vehicle in an empty lot, a lot without the vehicle) would only
  // hide the fault.
  if (!group || !startingPoint || !player) {
    engine::Log::shared().error("LevelManager: level " + std::to_string(n) + " cannot be placed: the scene has no " +
                                (!group           ? "level group"
                                 : !startingPoint ? "starting point"
                                                  : "player vehicle") +
                                " for it");
    return;
  }
  group->setActive(true);
  // The vehicle is moved before it is switched on, so one that was inactive first appears at the
  // starting point.
  player->transform().setPosition(startingPoint->transform().position());
  player->transform().setRotation(startingPoint->transform().rotation());
  player->setActive(true);
}

void LevelManager::togglePlayer(bool val) {
  if (!gpm) return;
  setActiveIfPresent(gpm->player, val);
  setActiveIfPresent(gpm->mainCam, val);
}

// Bound to a control by the scene; the level is already running by then.
void LevelManager::startGame() {}
