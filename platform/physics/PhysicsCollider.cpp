/*
 * Ties a collider to its Bullet shape and, for triggers and colliders of static bodies, to a
 * collision object of its own. The shape's user pointer leads back to the collider, and find
 * follows it to turn a hit into a collider.
 */
#include "platform/physics/PhysicsCollider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/PhysicsBody.h"

namespace engine {

PhysicsCollider::PhysicsCollider(ColliderId id, PhysicsBody& body, const ColliderDef& def,
                                 std::unique_ptr<ColliderShape> shape)
    : id_(id),
      body_(body),
      userId_(def.userId),
      isTrigger_(def.isTrigger),
      localPose_(toBullet(def.localPositionMetres, def.localRotation)),
      shape_(std::move(shape)) {
  shape_->shape().setUserPointer(this);
  // object_ stays null here, since the body's compound shape carries this collider.
  if (!isTrigger_ && body.isMoving()) return;

  object_ = std::make_unique<btCollisionObject>();
  object_->setCollisionShape(&shape_->shape());
  object_->setUserPointer(&body);
  // A trigger on a moving body gets the kinematic flag, because it has to follow that body.
  int flags = body.isMoving() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object_->setCollisionFlags(flags);
}

PhysicsCollider::~PhysicsCollider() = default;

const PhysicsCollider* PhysicsCollider::find(const btCollisionObject& object, int childIndex) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // Compounds need a valid child; an index such as -1 gives null.
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(childIndex);
  }
  return static_cast<const PhysicsCollider*>(shape->getUserPointer());
}

}  // namespace engine
