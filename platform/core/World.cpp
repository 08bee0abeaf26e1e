/*
 * Holds the scene's objects and drives them frame by frame. order_ sets the sequence in which
 * objects are searched and behaviours called, owned_ keeps the objects alive, and components_
 * finds components by id. Objects enter through adopt(), which registers a whole batch before the
 * first awake; refreshLive() then settles whether each component is live, and runStarts() starts
 * live behaviours before they get updates. destroy() only marks, and flushDestroyed() frees later,
 * so callbacks may destroy things while a list is being walked. The behaviour lists are cached, so
 * adding or freeing objects or components must lead to contentsChanged().
 */
#include "platform/core/World.h"

#include <algorithm>
#include <atomic>
#include <random>

#include "platform/core/Behaviour.h"
#include "platform/log/Log.h"
#include "platform/core/SceneReader.h"
#include "platform/types/TypeInfo.h"
#include "platform/types/TypeRegistry.h"

namespace engine {

namespace {
std::filesystem::path makeTempDir() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("parking-world-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

World::World(WorldSettings settings) : settings_(std::move(settings)), scheduler_(*this) {
  time_.fixedDeltaSeconds = settings_.fixedDeltaSeconds;
  // Without a data directory the world makes its own temporary one; ownedTempDir_ records that, so
  // the destructor deletes only a directory made here.
  if (settings_.dataDir.empty()) {
    ownedTempDir_ = makeTempDir();
    settings_.dataDir = ownedTempDir_;
  }
}

World::~World() {
  clearScene();
  // clearScene() spares the objects marked to survive a load, so everything left is marked here.
  // The loop runs over a copy because a callback may add objects to order_.
  for (SceneObject* o : std::vector<SceneObject*>(order_)) markDestroyed(*o);
  // Objects go before the systems, so onDestroy callbacks still run with the systems in place.
  flushDestroyed();
  routines_.stopAll();
  foundSystems_.clear();
  systems_.clear();
  foundSystems_.clear();
  if (!ownedTempDir_.empty()) {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not let escape.
    std::filesystem::remove_all(ownedTempDir_, ec);
  }
}

void World::setTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }


SceneObject& World::createObject(const std::string& name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, newId(), name);
  // Linked before adopt(), so the first awake already sees the parent and its active state. The
  // local placement is kept, not the world one.
  if (parent) object->transform().setParent(&parent->transform(), false);
  std::vector<std::unique_ptr<SceneObject>> one;
  one.push_back(std::move(object));
  SceneObject& ref = *one.front();
  adopt(std::move(one));
  return ref;
}

void World::prepareComponent(SceneObject& owner, Component& component) {
  component.object_ = &owner;
  component.id_ = newId();
  // typeid of the reference gives the component's most derived type, so the registry lookup works
  // through the base class.
  if (!component.type_) component.type_ = TypeRegistry::instance().find(std::type_index(typeid(component)));
}

void World::attachComponent(Component& component) {
  components_[component.id()] = &component;
  contentsChanged();
  SceneObject& owner = component.object();
  // A component on an inactive object is only registered here; its awake waits until
  // awakeAndEnable() runs on activation.
  if (!owner.activeInHierarchy() || owner.isBeingDestroyed()) return;
  if (Behaviour* b = component.asBehaviour(); b && !b->awoken_) {
    // Set before the call, so that an awake which leads back here does not run twice.
    b->awoken_ = true;
    b->awake();
  }
  refreshLive(component);
}

void World::adopt(std::vector<std::unique_ptr<SceneObject>> objects, const SceneObject* place) {
  auto at = order_.end();
  // New objects go after place and its whole subtree: with order A, A1, B, where A1 is a child of
  // A, placing after A gives A, A1, new, B. A place that is null or not in order_ means the end.
  if (place) {
    at = std::find(order_.begin(), order_.end(), place);
    if (at != order_.end()) ++at;
    while (at != order_.end() && (*at)->transform().isChildOf(place->transform())) ++at;
  }
  std::vector<SceneObject*> added;
  // The whole batch is registered before any callback, so an awake can find objects that come
  // later in the same batch.
  for (auto& object : objects) {
    SceneObject* raw = object.get();
    raw->inWorld_ = true;
    for (auto& c : raw->components_) components_[c->id()] = c.get();
    owned_[raw->id()] = std::move(object);
    added.push_back(raw);
  }
  order_.insert(at, added.begin(), added.end());
  contentsChanged();
  // Every awake of the new objects runs before any start (starts come with the next frame).
  for (SceneObject* o : added) {
    if (o->activeInHierarchy()) awakeAndEnable(*o);
  }
}

void World::awakeAndEnable(SceneObject& object) {
  for (auto& c : object.components_) {
    // Checked before each component, because the awake of an earlier one may have destroyed or
    // deactivated the object.
    if (object.isBeingDestroyed() || !object.activeInHierarchy()) return;
    if (Behaviour* b = c->asBehaviour(); b && !b->awoken_) {
      b->awoken_ = true;
      b->awake();
    }
    refreshLive(*c);
  }
}

// Works out liveness afresh from all its conditions and calls onLiveChanged only when the answer
// differs from live_. Callers change the flag concerned first and then call this; repeated calls
// do nothing. A behaviour that goes live without having started raises startsPending_ for
// runStarts().
void World::refreshLive(Component& component) {
  SceneObject& owner = component.object();
  const bool live = owner.inWorld_ && !component.removed_ && component.enabled() && owner.activeInHierarchy() &&
                    !owner.isBeingDestroyed();
  if (live == component.live_) return;
  component.live_ = live;
  if (Behaviour* b = component.asBehaviour(); live && b && !b->started_) startsPending_ = true;
  component.onLiveChanged(live);
}

void World::propagateActivation(SceneObject& root, bool active) {
  // Only the part of the subtree whose own flags are set changes state.
  std::vector<SceneObject*> changed;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    changed.push_back(o);
    const auto& kids = o->transform().children();
    // Children are pushed in reverse so that they come off the stack in their own order. A child
    // whose own flag is off is skipped with its subtree, since it was inactive before and stays
    // so.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if ((*it)->object().activeSelf()) stack.push_back(&(*it)->object());
    }
  }
  // Callbacks run only after the list is complete, so they cannot disturb the walk over the
  // children.
  for (SceneObject* o : changed) {
    if (active) {
      awakeAndEnable(*o);
    } else {
      for (auto& c : o->components_) {
        refreshLive(*c);
        // Deactivation stops routines but leaves scheduled calls pending; destruction cancels
        // both.
        if (Behaviour* b = c->asBehaviour()) routines_.stopOwnedBy(b->id());
      }
    }
  }
}

void World::destroy(SceneObject& object) {
  if (object.isBeingDestroyed()) return;
  markDestroyed(object);
}

void World::markDestroyed(SceneObject& object) {
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->beingDestroyed_) continue;
    // Callbacks see the object as it was: disabled first, then destroyed.
    for (auto& c : o->components_) {
      if (c->live_) {
        // live_ is cleared by hand because refreshLive() would still find the component live:
        // beingDestroyed_ is not set until these callbacks are done.
        c->live_ = false;
        c->onLiveChanged(false);
      }
    }
    o->beingDestroyed_ = true;
    for (auto& c : o->components_) {
      if (Behaviour* b = c->asBehaviour()) {
        scheduler_.cancelAll(b->id());
        routines_.stopOwnedBy(b->id());
      }
    }
    for (Transform* child : o->transform().children()) stack.push_back(&child->object());
  }
  hasPendingDestroys_ = true;
}

void World::destroy(Component& component) {
  if (std::find(pendingComponentDestroys_.begin(), pendingComponentDestroys_.end(), &component) !=
      pendingComponentDestroys_.end())
    return;
  // Both flags are set before refreshLive(), which then reports the component as no longer live.
  // Its id stops resolving at once, but the memory stays until flushDestroyed().
  component.enabled_ = false;
  component.removed_ = true;
  refreshLive(component);
  if (Behaviour* b = component.asBehaviour()) {
    scheduler_.cancelAll(b->id());
    routines_.stopOwnedBy(b->id());
  }
  components_.erase(component.id());
  pendingComponentDestroys_.push_back(&component);
}

void World::dontDestroyOnLoad(SceneObject& object) {
  // The mark goes on the root because clearScene() looks at roots only, so the whole tree survives
  // with it.
  SceneObject* root = &object;
  while (root->parent()) root = root->parent();
  root->survives_ = true;
}

SceneObject* World::findWithTag(const std::string& tag) const {
  for (SceneObject* o : order_) {
    if (!o->isBeingDestroyed() && o->activeInHierarchy() && o->tag() == tag) return o;
  }
  return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (SceneObject* o : order_) {
    if (!o->isBeingDestroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
  }
  return out;
}

SceneObject* World::find(const std::string& path) const {
  // Unlike the tag searches, this also finds inactive objects; the first match in order_ wins.
  for (SceneObject* o : order_) {
    if (!o->isBeingDestroyed() && o->path() == path) return o;
  }
  return nullptr;
}

Component* World::findComponent(std::uint64_t id) const {
  auto it = components_.find(id);
  if (it == components_.end() || it->second->object().isBeingDestroyed()) return nullptr;
  return it->second;
}

std::filesystem::path World::scenePath(const std::string& name) const {
  return settings_.assetRoot / "Scenes" / (name + ".json");
}

bool World::loadSceneNow(const std::string& name) {
  if (!SceneReader::isValidName(name)) {
    Log::shared().error("cannot load scene '" + name + "': not a scene name");
    return false;
  }
  SceneReader reader(*this);
  // The new scene is read in full before the old one is touched, so a failed read leaves the
  // current scene running.
  auto result = reader.read(scenePath(name));
  if (!result.ok) {
    Log::shared().error(result.error);
    return false;
  }
  clearScene();
  // The old objects get their onDestroy and are freed before adopt() wakes the new ones.
  flushDestroyed();
  activeScene_ = name;
  adopt(std::move(result.objects));
  return true;
}

SceneObject* World::addFromFile(const std::string& name, bool active, const SceneObject* place) {
  if (!SceneReader::isValidName(name)) {
    Log::shared().error("cannot read '" + name + "' into the scene: not an include name");
    return nullptr;
  }
  SceneReader reader(*this);
  auto result = reader.readInto(name, active);
  if (!result.ok) {
    Log::shared().error(result.error);
    return nullptr;
  }
  // Taken before the move empties the vector. The reader lists objects depth first, so the root is
  // at the front.
  SceneObject* root = result.objects.empty() ? nullptr : result.objects.front().get();
  adopt(std::move(result.objects), place);
  return root;
}

// Only records the name; step() loads it at the end of the frame. A second request before then
// replaces the first.
void World::loadScene(const std::string& name) { pendingScene_ = name; }

void World::clearScene() {
  for (SceneObject* o : std::vector<SceneObject*>(order_)) {
    if (!o->parent() && !o->survives_) destroy(*o);
  }
}

void World::setApplicationPaused(bool paused) {
  forEachLiveBehaviour([&](Behaviour& b) { b.onApplicationPause(paused); });
}

bool World::callMethod(Component& target, const std::string& method, const MethodArg& arg) {
  const MethodInfo* info = target.type() ? target.type()->findMethod(method) : nullptr;
  if (!info) {
    Log::shared().error("no method '" + method + "' on " + target.typeName() + " of '" + target.object().path() + "'");
    return false;
  }
  // The argument's kind must match the method's exactly; nothing is converted.
  if (info->argKind != argKindOf(arg)) {
    Log::shared().error("method '" + method + "' of " + target.typeName() + " takes " + argKindName(info->argKind) +
                        ", not " + argKindName(argKindOf(arg)));
    return false;
  }
  info->call(target, arg);
  return true;
}

std::uint64_t World::newContentsVersion() {
  // Drawn from one counter for all worlds: a version never repeats, even in
  // a new world at the address of an old one.
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

void World::contentsChanged() {
  behavioursDirty_ = true;
  // Drops only the world's own hold on the list; a walk in progress keeps its copy of the shared
  // pointer.
  startedList_.reset();
  contentsVersion_ = newContentsVersion();
}

const std::vector<Behaviour*>& World::behaviours() {
  if (behavioursDirty_) {
    behaviours_.clear();
    for (SceneObject* o : order_) {
      for (auto& c : o->components_) {
        if (Behaviour* b = c->asBehaviour(); b && !b->removed_) behaviours_.push_back(b);
      }
    }
    behavioursDirty_ = false;
  }
  return behaviours_;
}

std::shared_ptr<const std::vector<Behaviour*>> World::startedBehaviours() {
  if (!startedList_) {
    auto list = std::make_shared<std::vector<Behaviour*>>();
    for (Behaviour* b : behaviours()) {
      if (b->started_) list->push_back(b);
    }
    startedList_ = std::move(list);
  }
  return startedList_;
}

template <class F>
void World::forEachLiveBehaviour(F&& call) {
  // Callbacks may add or destroy objects while we walk: the walk keeps the
  // list it began with. Nothing in it is freed before the frame's end, and
  // one destroyed meanwhile is no longer live.
  const auto walked = startedBehaviours();
  for (Behaviour* b : *walked) {
    if (b->live_ && !b->removed_) call(*b);
  }
}

void World::runStarts() {
  // A start may bring further behaviours to life: they start in the same frame.
  while (startsPending_) {
    // Lowered before the pass, so a start that brings another behaviour to life raises it again
    // and causes one more pass.
    startsPending_ = false;
    // A copy, because a start that adds components makes behaviours() rebuild the vector it
    // returns.
    const std::vector<Behaviour*> snapshot = behaviours();
    for (Behaviour* b : snapshot) {
      if (b->started_ || !b->live_ || b->removed_) continue;
      b->started_ = true;
      startedList_.reset();
      b->start();
    }
  }
}

void World::fixedStep() {
  time_.inFixedStep = true;
  const float frameDelta = time_.deltaSeconds;
  // During a fixed step deltaSeconds holds the fixed length, so code reading it works in either
  // kind of update; the frame's own value is put back afterwards.
  time_.deltaSeconds = time_.fixedDeltaSeconds;
  forEachLiveBehaviour([](Behaviour& b) { b.fixedUpdate(); });
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(*this, time_.fixedDeltaSeconds);
  time_.deltaSeconds = frameDelta;
  time_.inFixedStep = false;
}

void World::step(float realDeltaSeconds) {
  realDeltaSeconds = std::max(0.0f, realDeltaSeconds);
  ++time_.frame;
  time_.realDeltaSeconds = realDeltaSeconds;
  time_.deltaSeconds = time_.scaledTimeHeld ? 0.0f : realDeltaSeconds * time_.timeScale;
  time_.realSeconds += realDeltaSeconds;
  time_.scaledSeconds += time_.deltaSeconds;

  // By index: a system may be added from inside another's step (a model
  // placed by an object that an SDK event switched on adds the model library).
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame(*this);
  // Starts run here so that new behaviours are ready for the fixed steps, and again before update
  // for those that the fixed steps brought to life.
  runStarts();

  // Time left over is carried to later frames: with a 0.02 s step and a cap above 2, a 0.05 s
  // frame runs two steps and keeps 0.01 s.
  fixedAccumulator_ += time_.deltaSeconds;
  int steps = 0;
  // A small tolerance keeps 0.02 s frames from skipping a step to rounding.
  while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaSeconds && steps < settings_.maxFixedStepsPerFrame) {
    fixedAccumulator_ -= time_.fixedDeltaSeconds;
    ++steps;
    fixedStep();
  }
  // At the cap the backlog is dropped, so a slow frame does not burden the next ones: with a cap
  // of 5 and 0.02 s steps, a 0.5 s frame runs 0.1 s and forgets 0.4 s. The min keeps a small
  // negative remainder left by the tolerance.
  if (steps == settings_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, 0.0);

  runStarts();
  forEachLiveBehaviour([](Behaviour& b) { b.update(); });
  scheduler_.runDue(time_.scaledSeconds);
  routines_.resumeDue(time_);
  forEachLiveBehaviour([](Behaviour& b) { b.lateUpdate(); });
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame(*this);

  // Freed only now, after every walk of the frame, and before a pending scene is loaded.
  flushDestroyed();
  if (pendingScene_) {
    const std::string name = *pendingScene_;
    // Cleared before loading, so a scene requested by an awake of the new scene is kept for the
    // next frame.
    pendingScene_.reset();
    if (!loadSceneNow(name) && sceneChangeFailed_) sceneChangeFailed_(name);
  }
  input_.endFrame();
}

void World::advance(float seconds, float frameSeconds) {
  // Rounds up to whole frames: 0.05 s at 0.02 s gives 3 frames, so 0.06 s pass. The small
  // subtraction keeps 1 s at 0.02 s from becoming 51 frames through rounding. frameSeconds must be
  // above zero.
  const int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-4f));
  for (int i = 0; i < frames; ++i) step(frameSeconds);
}

// Offers the doomed set to each registered component's fields that have a forget function.
// Components destroyed on their own are already freed by then, so the set's addresses may be
// compared but not followed.
void World::forgetReferences(const DoomedSet& doomed) {
  if (doomed.empty()) return;
  for (auto& [id, component] : components_) {
    if (!component->type()) continue;
    for (const FieldInfo& field : component->type()->fields()) {
      if (field.forget) field.forget(*component, doomed);
    }
  }
}

void World::flushDestroyed() {
  if (pendingComponentDestroys_.empty() && !hasPendingDestroys_) return;
  DoomedSet doomedSet;
  for (Component* c : pendingComponentDestroys_) doomedSet.insert(c);
  // The list is emptied first, so components destroyed by these onDestroy calls collect in a fresh
  // list and the loop stays valid.
  for (Component* c : std::exchange(pendingComponentDestroys_, {})) {
    SceneObject& owner = c->object();
    if (Behaviour* b = c->asBehaviour(); b && b->awoken_) b->onDestroy();
    std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    owner.lookups_.clear();
    contentsChanged();
  }
  std::vector<SceneObject*> doomed;
  // An onDestroy may destroy further objects: each round ends those it doomed.
  while (hasPendingDestroys_) {
    hasPendingDestroys_ = false;
    std::vector<SceneObject*> round;
    for (SceneObject* o : order_) {
      // The insert succeeds once per object, so an object ended in an earlier round does not get
      // onDestroy again.
      if (o->beingDestroyed_ && doomedSet.insert(o).second) round.push_back(o);
    }
    for (SceneObject* o : round) {
      // Over a copy: an onDestroy may add components to its own object.
      for (Component* c : o->components()) {
        if (Behaviour* b = c->asBehaviour(); b && b->awoken_) b->onDestroy();
      }
    }
    doomed.insert(doomed.end(), round.begin(), round.end());
  }
  // Gathered after the last round, so components added by an onDestroy are included. They leave
  // components_ here, and forgetReferences() then visits only the remaining ones.
  for (SceneObject* o : doomed) {
    for (auto& c : o->components_) {
      doomedSet.insert(c.get());
      components_.erase(c->id());
    }
  }
  forgetReferences(doomedSet);
  if (doomed.empty()) return;
  std::erase_if(order_, [](SceneObject* o) { return o->beingDestroyed_; });
  // A component destroyed on its own during this flush goes with its object.
  std::erase_if(pendingComponentDestroys_, [](Component* c) { return c->object().beingDestroyed_; });
  // Unlink first: every descendant of a doomed object is doomed too, and no
  // destructor may reach a parent that is already gone.
  for (SceneObject* o : doomed) o->transform().setParent(nullptr, false);
  for (SceneObject* o : doomed) owned_.erase(o->id());
  contentsChanged();
}

}  // namespace engine
