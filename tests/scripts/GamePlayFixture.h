#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"
#include "tests/common/ScratchFolder.h"

namespace gameplay_test {

inline constexpr float kFrame = 0.02f;

// What the small gameplay scene holds.
struct SceneOptions {
  int levelCount = LevelManager::kLevelCount;
  bool testMode = false;
  int testLevel = 1;
  int testCharacter = 1;
};

// A small "GamePlay" scene with everything the controller and the loader
// name: the vehicle (a box body with the vehicle controller), both cameras,
// the screen layer with its panels and driving buttons, the sounds, and the
// file of each level (Levels/LevelN, a group with its starting point, level
// N's start at x = N) for the first `levelCount` levels.
nlohmann::json gamePlayScene(const SceneOptions& options = {});

// Level N's file as the small scene's asset folder holds it: its group
// ("LevelN"), inactive, with its starting point.
nlohmann::json levelFile(int n);

// A stand-in main menu that marks its arrival.
nlohmann::json mainMenuScene();

// A world with an asset folder of its own holding the small gameplay scene
// and the main menu, a fresh store, an empty log and a fresh game state.
class GamePlayFixture : public ::testing::Test {
 protected:
  GamePlayFixture();
  ~GamePlayFixture() override;

  engine::World& world() { return *world_; }
  engine::Store& store() { return engine::WorldStore::of(*world_); }
  // The store as a restart of the app would read it from disk.
  int savedInt(const std::string& key, int defaultValue = 0) const;

  void writeScene(const std::string& name, const nlohmann::json& scene);
  void writeLevel(int n, const nlohmann::json& level);
  // Loads "GamePlay" and runs one frame, so every start has run.
  void startGamePlay(const SceneOptions& options = {});
  void frames(int count) {
    for (int i = 0; i < count; ++i) world_->step(kFrame);
  }
  void seconds(float s) { world_->advance(s, kFrame); }

  GamePlayManager& gpm();
  LevelManager& loader();
  engine::SceneObject& object(const std::string& path);
  bool active(const std::string& path) { return object(path).activeSelf(); }
  // Whether level N's group is in the scene and active.
  bool levelActive(int level);
  std::size_t logged(const std::string& line) const { return engine::Log::shared().count(line); }

 private:
  test_support::ScratchFolder scratch_{"parking-gameplay"};
  const std::filesystem::path assets_ = scratch_.path();
  std::unique_ptr<engine::World> world_;
};

}  // namespace gameplay_test
