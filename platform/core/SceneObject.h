#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

class World;

namespace detail {
std::size_t newComponentLookupKey();
// One number per class that getComponent is asked for, fixed for the run.
template <class T>
std::size_t componentLookupKey() {
  static const std::size_t key = newComponentLookupKey();
  return key;
}
}  // namespace detail

// A node of a scene: name, tag, active flag, transform and components.
// Objects are created and destroyed through the World, which owns them.
class SceneObject {
 public:
  SceneObject(World& world, std::uint64_t id, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  World& world() const { return world_; }
  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(const std::string& tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every parent active.
  bool activeInHierarchy() const;
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const;
  // Path of names from the root, "Canvas/PausePanel".
  std::string path() const;

  bool isBeingDestroyed() const { return beingDestroyed_; }
  bool survivesSceneChange() const;

  // Adds a component; on an object already in the world and active, it is
  // awoken and enabled at once.
  Component& addComponent(std::unique_ptr<Component> component);
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  std::vector<Component*> components() const;
  // The first component that is a T. The answer for each class is kept until
  // the object's components change: scripts ask every frame, and a cast over
  // every component costs far more than the look-up.
  template <class T>
  T* getComponent() const {
    const std::size_t key = detail::componentLookupKey<T>();
    for (const auto& [k, found] : lookups_) {
      if (k == key) return static_cast<T*>(found);
    }
    T* match = nullptr;
    for (const auto& c : components_) {
      if ((match = dynamic_cast<T*>(c.get()))) break;
    }
    lookups_.emplace_back(key, static_cast<void*>(match));
    return match;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* match = dynamic_cast<T*>(c.get())) out.push_back(match);
    }
    return out;
  }
  // This object first, then up the parents.
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent()) {
      if (T* match = o->getComponent<T>()) return match;
    }
    return nullptr;
  }
  // This object and its descendants, depth first.
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    collectInChildren<T>(*this, includeInactive, out);
    return out;
  }

 private:
  friend class World;
  template <class T>
  static void collectInChildren(SceneObject& o, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (T* c : o.getComponents<T>()) out.push_back(c);
    for (Transform* child : o.transform_.children()) collectInChildren<T>(child->object(), includeInactive, out);
  }

  World& world_;
  std::uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool inWorld_ = false;
  bool beingDestroyed_ = false;
  bool survives_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // getComponent's answers by class key; cleared whenever components_ changes.
  mutable std::vector<std::pair<std::size_t, void*>> lookups_;
};

}  // namespace engine
