#pragma once

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace levels_test {

// A small level made live in a world of its own: the pieces are the game's
// prop files (placed, fitted), with the gameplay scene's materials and a
// game manager for their links.
class FixtureLevel {
 public:
  explicit FixtureLevel(nlohmann::json children) {
    engine::Log::shared().clear();
    engine::WorldSettings settings;
    settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
    world = std::make_unique<engine::World>(settings);
    std::ifstream gameplayFile(PARKING_SOURCE_DIR "/Assets/Scenes/GamePlay.json");
    const nlohmann::json gameplay = nlohmann::json::parse(gameplayFile);
    const nlohmann::json scene{
        {"materials", gameplay["materials"]},
        {"objects",
         {{{"name", "GameManager"}, {"components", {{{"type", "GamePlayManager"}}}}},
          {{"name", "Level"}, {"children", std::move(children)}}}}};
    auto read = engine::SceneReader(*world).readJson(scene, "fixture");
    EXPECT_TRUE(read.ok) << read.error;
    world->adopt(std::move(read.objects));
    level = world->find("Level");
    EXPECT_NE(level, nullptr);
  }

  std::unique_ptr<engine::World> world;
  engine::SceneObject* level = nullptr;
};

// A level line placing a prop file.
inline nlohmann::json prop(const std::string& file, const std::string& name, float x, float z, float yawDegrees = 0.0f,
                           float lengthMetres = 1.0f) {
  return {{"include", "Levels/Props/" + file}, {"name", name}, {"position", {x, 0, z}}, {"rotation", {0, yawDegrees, 0}},
          {"scale", {lengthMetres, 1, 1}}};
}

// An obstacle of exactly known size, standing on the ground.
inline nlohmann::json block(const std::string& name, float x, float z, float widthMetres, float depthMetres) {
  return {{"name", name},
          {"tag", "obstacle"},
          {"position", {x, 0, z}},
          {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 0.5, 0}}, {"size", {widthMetres, 1, depthMetres}}}}}};
}

}  // namespace levels_test
