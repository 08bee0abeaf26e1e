#pragma once

#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class GamePlayManager;

// Turns GameConstants::activeLevel into a playable level when the gameplay
// scene starts: activates that level's object group, puts the player's
// vehicle on the level's starting point, activates it and shows the level
// number. Every level lives in the scene as an inactive group; element N - 1
// of `levels` and `startingPoints` is level N.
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

  bool testMode = false;
  GamePlayManager* gpm = nullptr;
  std::vector<engine::SceneObject*> levels;
  std::vector<engine::SceneObject*> startingPoints;
  engine::Text* lvlTxt = nullptr;
  int level = 1;
  int character = 1;

  void awake() override;
  void start() override;

  void loadLevel();
  void togglePlayer(bool val);
  void startGame();

 private:
  // The run's launch request, kept in the world's app state.
  struct LaunchRequest {
    std::optional<TestMode> mode;
  };
};
