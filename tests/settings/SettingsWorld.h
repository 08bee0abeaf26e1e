#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Assets/Scripts/settings/PlayerSettings.h"
#include "Assets/Scripts/settings/SettingsPanel.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/common/ScratchFolder.h"

// The shipped settings screen on a canvas of its own, in a world whose data
// folder outlives it: `restart()` ends the world and starts another on the
// same folder, as a second run of the game would.
class SettingsWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr const char* kRows = "Canvas/SettingsPanel/Panel/Card/";

  SettingsWorld() { engine::Log::shared().clear(); }
  ~SettingsWorld() override { world_.reset(); }

  void start() {
    engine::WorldSettings settings;
    settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
    settings.dataDir = dataDir_;
    world_ = std::make_unique<engine::World>(settings);
    auto scene = nlohmann::json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
                                            "children": [{"include": "Prefabs/SettingsPanel"}]}]})");
    auto result = engine::SceneReader(*world_).readJson(scene, "settings test scene");
    ASSERT_TRUE(result.ok) << result.error;
    world_->adopt(std::move(result.objects));
    PlayerSettings::applyStored(*world_);  // as the game does when it starts
    world_->step(kFrame);
  }
  void restart() {
    world_.reset();
    start();
  }

  // The store file as a run of the game finds it, before the world opens it.
  void storeBeforeStart(const std::string& key, int value) {
    std::filesystem::create_directories(dataDir_);
    engine::Store store(dataDir_ / "progress.store");
    store.setInt(key, value);
    ASSERT_TRUE(store.save());
  }

  engine::World& world() { return *world_; }
  engine::Store& store() { return engine::WorldStore::of(*world_); }
  SettingsPanel& panel() { return *world_->findObjectOfType<SettingsPanel>(); }
  bool shown(const std::string& path) { return world_->find(path)->activeInHierarchy(); }
  // A player's press on a button that is on screen.
  void click(const std::string& path) {
    engine::SceneObject* object = world_->find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->activeInHierarchy()) << path << " is not on screen";
    object->getComponent<engine::Button>()->click();
  }
  void press(const std::string& key, const char* button, int times = 1) {
    for (int i = 0; i < times; ++i) click(kRows + key + "/" + button);
  }
  std::string shownValue(const std::string& key) {
    return world_->find(kRows + key + "/Value")->getComponent<engine::Text>()->text;
  }

 private:
  test_support::ScratchFolder scratch_{"parking-settings"};
  // Made by the first store write or start, as a first start of the game finds it.
  const std::filesystem::path dataDir_ = scratch_ / "data";
  std::unique_ptr<engine::World> world_;
};
