#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

class Rigidbody;

// A collision shape on an object. It belongs to the rigid body on its own
// object or the nearest parent that has one; without one it is static.
// A trigger only reports who enters and leaves it and pushes nothing.
class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0.0f};  // local offset from the object

  Rigidbody* attachedRigidbody() const;

 protected:
  void onLiveChanged(bool live) override;
};

class BoxCollider : public Collider {
 public:
  static void registerType();
  Vec3 size{1.0f};  // local, before the object's scale
};

class SphereCollider : public Collider {
 public:
  static void registerType();
  float radius = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  static void registerType();
  float radius = 0.5f;
  float height = 2.0f;  // end to end, along the local y axis
};

}  // namespace engine
