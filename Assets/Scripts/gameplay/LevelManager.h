#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class GamePlayManager;

// Turns GameConstants::activeLevel into a playable level when the gameplay
// scene starts: reads that level's file into the scene as an inactive object
// group, activates it, puts the player's vehicle on the level's starting
// point, activates it and shows the level number. Only the level played is
// built; the others are as inactive groups would be: they do nothing. Element
// N - 1 of `levelFiles`, `levels` and `startingPoints` is level N.
class LevelManager : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  static constexpr int kLevelCount = 60;

  // A developer's start straight into a level with a vehicle.
  struct TestMode {
    int level = 1;
    int character = 1;
  };
  // Test mode asked for from outside the scene (the command line) for the
  // run `world` plays. Set it before the gameplay scene loads; while set,
  // every loader of that run uses it as if its own `testMode` were on with
  // these values. nullopt turns it off.
  static void setLaunchTestMode(engine::World& world, std::optional<TestMode> mode) {
    world.appState().get<LaunchRequest>().mode = mode;
  }
  static std::optional<TestMode> launchTestMode(engine::World& world) {
    return world.appState().get<LaunchRequest>().mode;
  }

  // The object of a level file that marks where the vehicle starts.
  static constexpr const char* kStartingPointName = "Start";

  bool testMode = false;
  GamePlayManager* gpm = nullptr;
  // Each level's file, as an include name ("Levels/Level07").
  std::vector<std::string> levelFiles;
  // Where a level is built: its group is a root object that follows this one
  // in the scene order, where the scene file would have held it.
  engine::SceneObject* levelSlot = nullptr;
  // The group and the starting point of each level built so far (null for
  // the others), one element per entry of `levelFiles`.
  std::vector<engine::SceneObject*> levels;
  std::vector<engine::SceneObject*> startingPoints;
  engine::Text* lvlTxt = nullptr;
  int level = 1;
  int character = 1;

  void awake() override;
  void start() override;

  void loadLevel();
  // Level N's group, read from its file into the slot, inactive, the first
  // time it is asked for; null (and the reason in the log) when the scene
  // names no file for it or the file is refused. Tools and tests that look
  // at every level build them one by one with it.
  engine::SceneObject* buildLevel(int levelNumber);
  void togglePlayer(bool val);
  void startGame();

 private:
  // The run's launch request, kept in the world's app state.
  struct LaunchRequest {
    std::optional<TestMode> mode;
  };
};
