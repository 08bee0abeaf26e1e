#pragma once

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>

#include "platform/physics/defs/ColliderDef.h"
#include "platform/physics/bullet/ColliderShape.h"
#include "platform/physics/defs/PhysicsHandle.h"

class btCollisionObject;

namespace engine {

class PhysicsBody;

// One collider of a body. Solid colliders of a moving body are children of
// the body's compound shape; triggers and the colliders of static bodies are
// collision objects of their own (a trigger must not take part in its body's
// contact response, and a static collider needs no rigid body).
class PhysicsCollider {
 public:
  PhysicsCollider(ColliderId id, PhysicsBody& body, const ColliderDef& def, std::unique_ptr<ColliderShape> shape);
  ~PhysicsCollider();

  // The collider that a contact point or ray hit on `object` names;
  // childIndex picks the child of a compound shape. Null for anything else.
  static const PhysicsCollider* find(const btCollisionObject& object, int childIndex);

  ColliderId id() const { return id_; }
  std::uint64_t userId() const { return userId_; }
  bool isTrigger() const { return isTrigger_; }
  PhysicsBody& body() const { return body_; }
  const btTransform& localPose() const { return localPose_; }
  btCollisionShape& shape() const { return shape_->shape(); }
  // Null for a solid collider of a moving body.
  btCollisionObject* object() const { return object_.get(); }

  // Whether it is in the world (set by its body when attaching it).
  bool isAttached() const { return attached_; }
  void setAttached(bool attached) { attached_ = attached; }

 private:
  ColliderId id_;
  PhysicsBody& body_;
  std::uint64_t userId_;
  bool isTrigger_;
  btTransform localPose_;
  std::unique_ptr<ColliderShape> shape_;
  std::unique_ptr<btCollisionObject> object_;
  bool attached_ = false;
};

}  // namespace engine
