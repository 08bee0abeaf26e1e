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
#include "tests/common/ScratchFolder.h"

// A world with an asset folder of its own; scene files written into it can
// be loaded by name. The log and the callback timeline start empty.
class EngineFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  EngineFixture() {
    engine::WorldSettings settings;
    settings.assetRoot = assets_;
    world_ = std::make_unique<engine::World>(settings);
    engine::Log::shared().clear();
    Recorder::timeline().clear();
  }
  ~EngineFixture() override { world_.reset(); }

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
  test_support::ScratchFolder scratch_{"parking-assets"};
  const std::filesystem::path assets_ = scratch_.path();
  std::unique_ptr<engine::World> world_;
};
