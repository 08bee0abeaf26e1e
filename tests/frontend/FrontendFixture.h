#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/mediation/AdsFixture.h"

// The shipped front-end scenes, played headless with the advertising service
// and SDKs whose every ad fills. Scenes outside the front end ("GamePlay")
// are empty stand-ins, so a test sees only that the menus moved to them.
class FrontendFixture : public AdsFixture {
 protected:
  FrontendFixture() {
    GameConstants::of(world()).activeLevel = 1;
    GameConstants::of(world()).activeCharacter = 1;
    GameConstants::of(world()).activeScene = 1;
    GameConstants::of(world()).policyPanelOn = true;
    const std::filesystem::path source = std::filesystem::path(PARKING_SOURCE_DIR) / "Assets";
    for (const char* scene : {"MainMenu", "LevelSelection", "CharacterSelection", "VehicleSelection"}) {
      std::ifstream in(source / "Scenes" / (std::string(scene) + ".json"));
      writeScene(scene, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    writeScene("GamePlay", R"({"objects": [{"name": "GamePlayStandIn"}]})");
    std::filesystem::copy(source / "Prefabs", assetFolder() / "Prefabs", std::filesystem::copy_options::recursive);
    // The menus' backdrops are lots dressed with the levels' own pieces.
    std::filesystem::create_directories(assetFolder() / "Levels");
    std::filesystem::copy(source / "Levels" / "Props", assetFolder() / "Levels" / "Props", std::filesystem::copy_options::recursive);
  }

  // The advertising service up, its SDK started and every format loaded.
  void startAds() {
    world().dontDestroyOnLoad(addService().object());
    runFor(kMediationStartUpSeconds + kLoadSeconds + 0.2);
  }

  // Opens `scene` and runs its first frame (its controller's start).
  void open(const std::string& scene) {
    ASSERT_TRUE(world().loadSceneNow(scene)) << scene;
    world().step(kFrame);
  }

  std::string scene() { return world().activeSceneName(); }

  engine::SceneObject& at(const std::string& path) {
    engine::SceneObject* object = world().find(path);
    if (!object) throw std::runtime_error("no object " + path + " in scene " + scene());
    return *object;
  }
  bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
  std::string textOf(const std::string& path) { return at(path).getComponent<engine::Text>()->text; }

  // A player's press: only a button on screen can be pressed.
  void click(const std::string& path) {
    engine::SceneObject& object = at(path);
    ASSERT_TRUE(object.activeInHierarchy()) << path << " is not on screen";
    object.getComponent<engine::Button>()->click();
  }
  void releaseKey(const std::string& key) {
    world().input().pressKey(key);
    world().step(kFrame);
    world().input().releaseKey(key);
    world().step(kFrame);
  }

  int clicks() { return at("Audio/Click").getComponent<engine::AudioSource>()->playCount(); }

  std::optional<engine::AdViewState> view(engine::AdFormat format) {
    for (const auto& v : mediation().adViews()) {
      if (v.format == format) return v;
    }
    return std::nullopt;
  }
  bool mrecVisible() {
    auto v = view(engine::AdFormat::MediumRectangle);
    return v && v->visible();
  }
  std::optional<engine::AdFormat> fullScreenAd() {
    auto ad = mediation().shownFullScreenAd();
    return ad ? std::optional(ad->format) : std::nullopt;
  }

  engine::Store& store() { return engine::WorldStore::of(world()); }
};
