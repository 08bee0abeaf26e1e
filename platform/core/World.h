#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/AppState.h"
#include "platform/services/AppServices.h"
#include "platform/time/GameTime.h"
#include "platform/input/Input.h"
#include "platform/materials/MaterialLibrary.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Scheduler.h"
#include "platform/types/TypeInfo.h"
#include "platform/core/SceneObject.h"
#include "platform/core/WorldSettings.h"
#include "platform/core/WorldSystem.h"

namespace engine {

class Behaviour;

// The engine: owns every scene object, runs the frame loop and the scene
// changes. Frame order (each step over behaviours in scene order):
//   systems' beginFrame, pending starts, fixed steps (fixedUpdate, systems'
//   fixedStep: physics and its events), pending starts, update, scheduled
//   calls, routines, lateUpdate, systems' endFrame, removal of destroyed
//   objects, then a requested scene load.
class World {
 public:
  explicit World(WorldSettings settings = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  const WorldSettings& settings() const { return settings_; }
  const GameTime& time() const { return time_; }
  void setTimeScale(float scale);
  float timeScale() const { return time_.timeScale; }
  // Holds scaled time from the next frame on, whatever the time scale: frame
  // time 0, no fixed steps, scaled waits and scheduled calls held, as at time
  // scale 0. The time scale keeps its own value, so a hold and a pause (which
  // sets the scale) can begin and end in any order without undoing each other.
  void setScaledTimeHeld(bool held) { time_.scaledTimeHeld = held; }
  bool scaledTimeHeld() const { return time_.scaledTimeHeld; }

  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }
  Input& input() { return input_; }
  AppServices& app() { return app_; }
  MaterialLibrary& materials() { return materials_; }
  // The run's app-wide state (see AppState): world.appState().get<T>().
  AppState& appState() { return appState_; }

  // Adds a system to the frame loop; the world owns it.
  template <class S, class... Args>
  S& addSystem(Args&&... args) {
    auto system = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *system;
    systems_.push_back(std::move(system));
    foundSystems_.clear();
    return ref;
  }
  // The first system that is an S. The frame path asks for the same few
  // systems many times a frame, so each answer is kept until a system is added.
  template <class S>
  S* findSystem() const {
    const std::type_info* type = &typeid(S);
    for (const auto& [asked, found] : foundSystems_) {
      if (asked == type) return static_cast<S*>(found);
    }
    S* match = nullptr;
    for (const auto& s : systems_) {
      if ((match = dynamic_cast<S*>(s.get()))) break;
    }
    foundSystems_.emplace_back(type, match);
    return match;
  }

  // Objects.
  SceneObject& createObject(const std::string& name, SceneObject* parent = nullptr);
  // Destroyed at the end of the frame, with its children; its scheduled
  // calls and routines are dropped from now on.
  void destroy(SceneObject& object);
  void destroy(Component& component);
  // Keeps the object's root through scene changes.
  void dontDestroyOnLoad(SceneObject& object);
  const std::vector<SceneObject*>& objects() const { return order_; }
  // Changes whenever an object or a component joins the world or leaves it
  // (never to a value it or another world had): what a walk over the scene
  // found about which objects hold which components stays true until then.
  std::uint64_t contentsVersion() const { return contentsVersion_; }
  SceneObject* findWithTag(const std::string& tag) const;
  std::vector<SceneObject*> findAllWithTag(const std::string& tag) const;
  // By path of names from a root ("Canvas/PausePanel"); active or not.
  SceneObject* find(const std::string& path) const;
  template <class T>
  T* findObjectOfType() const {
    for (SceneObject* o : order_) {
      if (o->isBeingDestroyed() || !o->activeInHierarchy()) continue;
      if (T* c = o->getComponent<T>()) return c;
    }
    return nullptr;
  }
  // A live component by id; nullptr once it or its object is being destroyed.
  Component* findComponent(std::uint64_t id) const;

  // Scenes. Scene files are assetRoot/Scenes/NAME.json.
  bool loadSceneNow(const std::string& name);
  // Reads the one object of the file assetRoot/NAME.json (an include name,
  // "Levels/Level07") into the loaded scene, as a scene file's include of it
  // with `active` would: a root object that joins the scene order after
  // `place` and everything below it (at the end when null), as if the scene
  // file had held it there. Its references resolve among its own objects
  // first, then among the world's. Null, with the reader's message in the
  // log, when the file is refused; nothing of it joins the world then.
  SceneObject* addFromFile(const std::string& name, bool active, const SceneObject* place = nullptr);
  // Takes effect at the end of the current frame. A scene that cannot be
  // loaded leaves the current one in place, logs the reason and calls the
  // scene-change-failed handler, if one is set, with the scene's name.
  void loadScene(const std::string& name);
  void setSceneChangeFailedHandler(std::function<void(const std::string&)> handler) {
    sceneChangeFailed_ = std::move(handler);
  }
  void reloadActiveScene() { loadScene(activeScene_); }
  const std::string& activeSceneName() const { return activeScene_; }
  std::filesystem::path scenePath(const std::string& name) const;

  // The frame loop.
  void step(float realDeltaSeconds);
  // Steps whole frames of `frameSeconds` until `seconds` have passed.
  void advance(float seconds, float frameSeconds = 1.0f / 60.0f);
  void setApplicationPaused(bool paused);

  // Calls a registered public method by name, as a button does.
  bool callMethod(Component& target, const std::string& method, const MethodArg& arg = {});

  // Used by SceneObject and the scene reader.
  std::uint64_t newId() { return nextId_++; }
  void prepareComponent(SceneObject& owner, Component& component);
  void attachComponent(Component& component);
  void propagateActivation(SceneObject& root, bool active);
  // Takes objects built by the scene reader (depth-first order, parents set),
  // into the scene order after `place` and its subtree (at the end when null).
  void adopt(std::vector<std::unique_ptr<SceneObject>> objects, const SceneObject* place = nullptr);
  void refreshLive(Component& component);

 private:
  static std::uint64_t newContentsVersion();
  void contentsChanged();
  void clearScene();
  void runStarts();
  void fixedStep();
  template <class F>
  void forEachLiveBehaviour(F&& call);
  const std::vector<Behaviour*>& behaviours();
  std::shared_ptr<const std::vector<Behaviour*>> startedBehaviours();
  void awakeAndEnable(SceneObject& object);
  void flushDestroyed();
  void forgetReferences(const DoomedSet& doomed);
  void markDestroyed(SceneObject& object);

  WorldSettings settings_;
  std::filesystem::path ownedTempDir_;
  GameTime time_;
  double fixedAccumulator_ = 0.0;
  Scheduler scheduler_;
  RoutineRunner routines_;
  Input input_;
  AppServices app_;
  MaterialLibrary materials_;
  AppState appState_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  mutable std::vector<std::pair<const std::type_info*, void*>> foundSystems_;

  std::unordered_map<std::uint64_t, std::unique_ptr<SceneObject>> owned_;
  std::vector<SceneObject*> order_;
  std::unordered_map<std::uint64_t, Component*> components_;
  std::vector<Behaviour*> behaviours_;
  bool behavioursDirty_ = true;
  // The behaviours that have started, in scene order: the only ones a frame's
  // phases can call. Kept until a behaviour starts or the contents change; a
  // walk holds its own reference, so a change during the walk makes a new
  // list and leaves the walked one as it was.
  std::shared_ptr<const std::vector<Behaviour*>> startedList_;
  std::uint64_t contentsVersion_ = newContentsVersion();
  // Set when a behaviour that has not started comes to life: only then has
  // runStarts anything to do (most frames it has not, and the scene holds thousands).
  bool startsPending_ = false;
  std::vector<Component*> pendingComponentDestroys_;
  bool hasPendingDestroys_ = false;

  std::string activeScene_;
  std::optional<std::string> pendingScene_;
  std::function<void(const std::string&)> sceneChangeFailed_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
