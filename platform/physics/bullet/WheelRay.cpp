#include "platform/physics/bullet/WheelRay.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <utility>

#include "platform/physics/bullet/CollisionGroup.h"

namespace engine {

WheelRay::WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
    : from_(from), to_(to), chassis_(chassis), closest_(from, to) {}

void WheelRay::test(const btCollisionObject& object) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy || (proxy->m_collisionFilterGroup & CollisionGroup::Solid) == 0) return;
  if (&object == &chassis_ || !object.hasContactResponse()) return;
  const btCollisionShape* shape = object.getCollisionShape();
  if (!reachesBoundsOf(object)) return;
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    hitBox(object, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
    return;
  }
  const btTransform from(btMatrix3x3::getIdentity(), from_);
  const btTransform to(btMatrix3x3::getIdentity(), to_);
  btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), shape, object.getWorldTransform(),
                                  closest_);
}

// The object's bounds where it is now: a body the step has moved is met
// where it stands, not where the broadphase last saw it.
bool WheelRay::reachesBoundsOf(const btCollisionObject& object) const {
  btVector3 low;
  btVector3 high;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  btVector3 rayLow = from_;
  btVector3 rayHigh = from_;
  rayLow.setMin(to_);
  rayHigh.setMax(to_);
  return TestAabbAgainstAabb2(rayLow, rayHigh, low, high);
}

// Where the segment enters the box, in the box's own frame: the latest of
// the three slabs' entries, if it comes before the earliest exit. A ray that
// starts inside a box does not hit it (as with Bullet's test), nor does one
// that only reaches the face at its very end.
void WheelRay::hitBox(const btCollisionObject& object, const btVector3& halfExtents) {
  const btTransform& pose = object.getWorldTransform();
  const btVector3 start = pose.invXform(from_);
  const btVector3 along = pose.invXform(to_) - start;
  btScalar enter = -BT_LARGE_FLOAT;
  btScalar leave = BT_LARGE_FLOAT;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (along[axis] == 0.0f) {
      if (start[axis] < -halfExtents[axis] || start[axis] > halfExtents[axis]) return;
      continue;
    }
    btScalar near = (-halfExtents[axis] - start[axis]) / along[axis];
    btScalar far = (halfExtents[axis] - start[axis]) / along[axis];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    leave = std::min(leave, far);
  }
  if (enterAxis < 0 || enter < 0.0f || enter > leave || enter >= closest_.m_closestHitFraction) return;
  btVector3 normal(0, 0, 0);
  normal[enterAxis] = along[enterAxis] > 0.0f ? -1.0f : 1.0f;
  btCollisionWorld::LocalRayResult hit(&object, nullptr, pose.getBasis() * normal, enter);
  closest_.addSingleResult(hit, true);
}

}  // namespace engine
