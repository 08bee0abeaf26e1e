#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Behaviour;
class SceneObject;
class Transform;
class TypeInfo;
class World;

// Anything attached to a scene object. Components are owned by their object;
// other code refers to one that may die by its id (see World::findComponent).
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  // Never reused within a run, so a stale id finds nothing.
  std::uint64_t id() const { return id_; }
  // The registered type, or nullptr for an unregistered class.
  const TypeInfo* type() const { return type_; }
  std::string typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  virtual Behaviour* asBehaviour() { return nullptr; }

 protected:
  // Called when the owning object becomes active or inactive in the
  // hierarchy, and when the component is enabled or disabled while active.
  // Platform components (colliders, sources) use it to join or leave systems.
  virtual void onLiveChanged(bool /*live*/) {}

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::uint64_t id_ = 0;
  bool enabled_ = true;
  bool live_ = false;
  // Destroyed on its own (World::destroy(Component&)): never live again,
  // though it stays with its object until the end of the frame.
  bool removed_ = false;
};

}  // namespace engine
