/*
 * Holds a scene node's active flag, name and components. Parent links live in the transform, so
 * activity, path and scene survival are worked out by walking up it on each call. Activation
 * changes and new components reach the world's callbacks only once inWorld_ is set.
 */
#include "platform/core/SceneObject.h"

#include <atomic>

#include "platform/core/World.h"

namespace engine {

std::size_t detail::newComponentLookupKey() {
  static std::atomic<std::size_t> last{0};
  // Atomic, so classes first looked up on different threads still get distinct keys, from 1 up.
  return ++last;
}

SceneObject::SceneObject(World& world, std::uint64_t id, std::string name)
    : world_(world), id_(id), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Unlink from the hierarchy without moving anything in the world.
  for (Transform* child : std::vector<Transform*>(transform_.children())) child->setParent(nullptr, false);
  transform_.setParent(nullptr, false);
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent()) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  // Under an inactive parent both states are false, so nothing propagates.
  if (inWorld_ && was != activeInHierarchy()) world_.propagateActivation(*this, !was);
}

SceneObject* SceneObject::parent() const {
  Transform* p = transform_.parent();
  return p ? &p->object() : nullptr;
}

std::string SceneObject::path() const {
  const SceneObject* p = parent();
  return p ? p->path() + "/" + name_ : name_;
}

bool SceneObject::survivesSceneChange() const {
  const SceneObject* root = this;
  while (root->parent()) root = root->parent();
  // Only the root's flag counts; a child's own is ignored.
  return root->survives_;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  world_.prepareComponent(*this, ref);
  components_.push_back(std::move(component));
  // Must precede attaching: awake may call getComponent, and a cached nullptr would hide the new
  // component.
  lookups_.clear();
  if (inWorld_) world_.attachComponent(ref);
  return ref;
}

std::vector<Component*> SceneObject::components() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (const auto& c : components_) out.push_back(c.get());
  return out;
}

}  // namespace engine
