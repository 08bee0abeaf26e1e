/*
 * Builds a small gameplay scene and its level files as JSON, writes them to a scratch asset folder
 * and runs a world on them. The constructor writes a default set, and a test may overwrite a level
 * or scene file before startGamePlay writes the gameplay scene again with its own options, loads
 * it and steps one frame. Objects in the JSON refer to each other by path, so a name changed in
 * one place has to change in the other. Tests then reach the running scene through lookups that
 * throw when something is missing, while levelActive answers false instead.
 */
#include "GamePlayFixture.h"
#include "platform/store/WorldStore.h"

#include <cstdio>

namespace gameplay_test {

using nlohmann::json;

namespace {

// The "active" key is written only for inactive objects; leaving it out means active.
json named(const std::string& name, json components = json::array(), bool active = true) {
  json o = {{"name", name}, {"components", std::move(components)}};
  if (!active) o["active"] = false;
  return o;
}

// Panels start hidden, so one that is active later has been opened by the code under test.
// json::array keeps the components a list even with a single entry.
json panel(const std::string& name) {
  return named(name, json::array({{{"type", "UiRect"}, {"stretch", true}}}), false);
}

json button(const std::string& name) { return named(name, json::array({{{"type", "UiRect"}}, {{"type", "Button"}}})); }

// The file name, the group's name and the lookup in levelActive come from here, so they cannot
// drift apart.
std::string levelName(int n) { return "Level" + std::to_string(n); }


}  // namespace

// Position and rotation carry the level's number: level 3 starts at (3, 0.55, 0) with rotation (0,
// 3, 0). Where the car stands thus tells which level was used.
json levelFile(int n) {
  return {{"name", levelName(n)},
          {"active", false},
          {"children", {{{"name", "Start"}, {"position", {n, 0.55, 0}}, {"rotation", {0, n, 0}}}}}};
}

json gamePlayScene(const SceneOptions& options) {
  // Made an array from the start, so with a levelCount of 0 it is written as an empty list; a
  // default json would come out as null.
  json files = json::array();
  json objects = json::array();
  // Starts inactive at z = -50 while the level starts lie at z = 0, so a car found at a start was
  // moved there. Gravity is off because the scene has no ground to hold it.
  objects.push_back({{"name", "Player"},
                     {"tag", "Player"},
                     {"active", false},
                     {"position", {0, 0.55, -50}},
                     {"components",
                      {{{"type", "Rigidbody"}, {"mass", 1200}, {"useGravity", false}},
                       {{"type", "BoxCollider"}, {"size", {1.7, 1.2, 3.8}}, {"center", {0, 0.3, 0}}},
                       {{"type", "VehicleController"}}}}});
  objects.push_back(named("MainCam", {{{"type", "Camera"}}}));
  objects.push_back(named("FinalCam", {{{"type", "Camera"}}}, false));
  // Built apart from the other panels because it needs a child, which the manager names as
  // Canvas/CompletePanel/NextButton.
  json completePanel = panel("CompletePanel");
  completePanel["children"] = json::array({button("NextButton")});
  objects.push_back({{"name", "Canvas"},
                     {"components", {{{"type", "Canvas"}}}},
                     {"children",
                      {panel("PausePanel"), panel("FailPanel"), completePanel, panel("ConfirmPanel"),
                       panel("RatePanel"), panel("UnlockPanel"), panel("UnlockPanel2"), panel("LoadingPanel"),
                       button("ReverseButton"), button("DriveButton"), button("RaceButton"), button("BrakeButton"),
                       named("ChangeControls", {{{"type", "UiRect"}}, {{"type", "Image"}}, {{"type", "Button"}}}),
                       named("RewardText", {{{"type", "UiRect"}}, {{"type", "Text"}}}),
                       named("LevelText", {{{"type", "UiRect"}}, {{"type", "Text"}}})}}});
  objects.push_back({{"name", "Sounds"},
                     {"children",
                      {named("Click", {{{"type", "AudioSource"}, {"clip", "click"}}}),
                       named("Crash", {{{"type", "AudioSource"}, {"clip", "crash"}}})}}});
  objects.push_back(named("Listener", {{{"type", "AudioListener"}}}));
  // The entries have no ".json" ending, though writeLevel adds it to the file. A smaller
  // levelCount shortens this list only; the files of the other levels stay in the folder.
  for (int n = 1; n <= options.levelCount; ++n) files.push_back("Levels/" + levelName(n));
  // Both components sit on this one object and find each other through its name, in "gpm" and
  // "lm". The values that start with Canvas or Sounds must match the names built above.
  objects.push_back(named("Manager", {{{"type", "LevelManager"},
                                       {"gpm", "Manager"},
                                       {"levelFiles", files},
                                       {"levelSlot", "LevelSlot"},
                                       {"lvlTxt", "Canvas/LevelText"},
                                       {"testMode", options.testMode},
                                       {"level", options.testLevel},
                                       {"character", options.testCharacter}},
                                      {{"type", "GamePlayManager"},
                                       {"player", "Player"},
                                       {"mainCam", "MainCam"},
                                       {"mainCanvas", "Canvas"},
                                       {"pausePanel", "Canvas/PausePanel"},
                                       {"levelFailPanel", "Canvas/FailPanel"},
                                       {"levelCompletePanel", "Canvas/CompletePanel"},
                                       {"confirmPanel", "Canvas/ConfirmPanel"},
                                       {"rateUsPanel", "Canvas/RatePanel"},
                                       {"unlockPanel", "Canvas/UnlockPanel"},
                                       {"unlockPanel2", "Canvas/UnlockPanel2"},
                                       {"loadingPanel", "Canvas/LoadingPanel"},
                                       {"reverseBtn", "Canvas/ReverseButton"},
                                       {"driveBtn", "Canvas/DriveButton"},
                                       {"raceBtn", "Canvas/RaceButton"},
                                       {"brakeBtn", "Canvas/BrakeButton"},
                                       {"lm", "Manager"},
                                       {"rewardText", "Canvas/RewardText"},
                                       {"nextBtn", "Canvas/CompletePanel/NextButton"},
                                       {"finalCam", "FinalCam"},
                                       {"changeControlsBtn", "Canvas/ChangeControls"},
                                       {"steeringBtn", "steering_wheel"},
                                       {"ButtonBtn", "arrow"},
                                       {"BtnSound", "Sounds/Click"},
                                       {"crashSound", "Sounds/Crash"},
                                       {"listener", "Listener"}}}));
  // The loader's "levelSlot" entry names this empty object before it appears in the list.
  objects.push_back(named("LevelSlot"));
  return {{"materials", json::array()}, {"objects", objects}};
}

json mainMenuScene() { return {{"objects", {{{"name", "MenuMarker"}}}}}; }

GamePlayFixture::GamePlayFixture() {
  engine::WorldSettings settings;
  settings.assetRoot = assets_;
  world_ = std::make_unique<engine::World>(settings);
  // Comes after the world is made, so lines logged while it was being built do not count in a test
  // either.
  engine::Log::shared().clear();
  writeScene("GamePlay", gamePlayScene());
  writeScene("MainMenu", mainMenuScene());
  for (int n = 1; n <= LevelManager::kLevelCount; ++n) writeLevel(n, levelFile(n));
}

void GamePlayFixture::writeLevel(int n, const json& level) {
  const auto path = assets_ / "Levels" / (levelName(n) + ".json");
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything loads it. An existing file is replaced.
  std::ofstream(path) << level.dump(1);
}

// Ends the world in the destructor's body, while the scratch folder its files live in is still
// there; members are destroyed after the body.
GamePlayFixture::~GamePlayFixture() { world_.reset(); }

int GamePlayFixture::savedInt(const std::string& key, int defaultValue) const {
  // Opens a second Store on the same file, so a value that was set but not saved gives
  // defaultValue.
  return engine::Store(engine::WorldStore::of(*world_).path()).getInt(key, defaultValue);
}

void GamePlayFixture::writeScene(const std::string& name, const json& scene) {
  const auto path = assets_ / "Scenes" / (name + ".json");
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << scene.dump(1);
}

void GamePlayFixture::startGamePlay(const SceneOptions& options) {
  writeScene("GamePlay", gamePlayScene(options));
  // A failed ASSERT leaves only this function and the calling test runs on, so its next gpm() or
  // loader() call may throw as well.
  ASSERT_TRUE(world_->loadSceneNow("GamePlay"));
  frames(1);
}

GamePlayManager& GamePlayFixture::gpm() {
  auto* found = world_->findObjectOfType<GamePlayManager>();
  // Throwing lets the lookup return a reference. GoogleTest reports the exception as a failure of
  // that test and goes on with the next.
  if (!found) throw std::runtime_error("no GamePlayManager in the scene");
  return *found;
}

LevelManager& GamePlayFixture::loader() {
  auto* found = world_->findObjectOfType<LevelManager>();
  if (!found) throw std::runtime_error("no LevelManager in the scene");
  return *found;
}

engine::SceneObject& GamePlayFixture::object(const std::string& path) {
  engine::SceneObject* found = world_->find(path);
  if (!found) throw std::runtime_error("no object '" + path + "'");
  return *found;
}

bool GamePlayFixture::levelActive(int level) {
  const engine::SceneObject* group = world_->find(levelName(level));
  // A group that is not in the scene and one that is there but inactive both give false, so this
  // cannot tell them apart.
  return group && group->activeSelf();
}

}  // namespace gameplay_test
