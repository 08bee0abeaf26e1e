/*
 * Gives a test its own engine world on top of a temporary folder. The constructor makes the folder
 * first, because the world's settings need its path, and the destructor takes the two down in the
 * opposite order. A test writes its scenes or assets as text and then lets the world load them.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Recorder.h"
#include "platform/log/Log.h"
#include "platform/core/World.h"

// A world with an asset folder of its own; scene files written into it can
// be loaded by name. The log and the callback timeline start empty.
class EngineFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  EngineFixture() : assets_(makeAssetFolder()) {
    engine::WorldSettings settings;
    settings.assetRoot = assets_;
    world_ = std::make_unique<engine::World>(settings);
    // Emptied after the world is built, so lines logged during construction do not count in a test
    // that expects an exact number.
    engine::Log::shared().clear();
    Recorder::timeline().clear();
  }
  ~EngineFixture() override {
    world_.reset();
    std::filesystem::remove_all(assets_);
  }

  engine::World& world() { return *world_; }

  void writeAsset(const std::string& relativePath, const std::string& text) {
    const auto path = assets_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  void writeScene(const std::string& name, const std::string& json) { writeAsset("Scenes/" + name + ".json", json); }

  Recorder& addRecorder(const std::string& name, engine::SceneObject* parent = nullptr) {
    return world().createObject(name, parent).addComponent<Recorder>();
  }

 private:
  static std::filesystem::path makeAssetFolder() {
    static int counter = 0;
    // The process id keeps parallel test runs apart, and the counter keeps fixtures within one
    // process apart.
    auto dir = std::filesystem::temp_directory_path() /
               ("parking-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
  }

  std::filesystem::path assets_;
  std::unique_ptr<engine::World> world_;
};
