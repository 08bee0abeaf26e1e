#include "platform/physics/bullet/NearbyCollidersCallback.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <algorithm>

#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/bullet/BulletMath.h"

namespace engine {

NearbyCollidersCallback::NearbyCollidersCallback(const btCollisionObject& query, float rangeMetres,
                                                 const PhysicsBody* ignored)
    : query_(query), ignored_(ignored) {
  m_closestDistanceThreshold = rangeMetres;
}

std::vector<NearbyCollider> NearbyCollidersCallback::find(btCollisionWorld& world, btCollisionObject& query,
                                                          float rangeMetres, const PhysicsBody* ignored) {
  NearbyCollidersCallback nearby(query, rangeMetres, ignored);
  struct Candidates : btBroadphaseAabbCallback {
    const NearbyCollidersCallback& filter;
    std::vector<btCollisionObject*> objects;
    explicit Candidates(const NearbyCollidersCallback& f) : filter(f) {}
    bool process(const btBroadphaseProxy* proxy) override {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (filter.wanted(*object)) objects.push_back(object);
      return true;
    }
  } candidates(nearby);
  btVector3 low, high;
  query.getCollisionShape()->getAabb(query.getWorldTransform(), low, high);
  const btVector3 range(rangeMetres, rangeMetres, rangeMetres);
  world.getBroadphase()->aabbTest(low - range, high + range, candidates);
  for (btCollisionObject* object : candidates.objects) world.contactPairTest(&query, object, nearby);
  std::sort(nearby.found_.begin(), nearby.found_.end(),
            [](const NearbyCollider& a, const NearbyCollider& b) { return a.distanceMetres < b.distanceMetres; });
  return std::move(nearby.found_);
}

// Every group counts (static solids and triggers never pair with each other
// in the simulation, but a query sees them all); the ignored body's rigid
// body and its own trigger objects all carry that body as user pointer.
bool NearbyCollidersCallback::wanted(const btCollisionObject& object) const {
  return &object != &query_ && object.getUserPointer() != ignored_;
}

bool NearbyCollidersCallback::needsCollision(btBroadphaseProxy* proxy) const {
  return wanted(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar NearbyCollidersCallback::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                                                  int index0, const btCollisionObjectWrapper* wrap1, int, int index1) {
  // Bullet may hand the pair over either way round; a compound's child is
  // named by the wrapper's index.
  const bool queryFirst = wrap0->getCollisionObject() == &query_;
  const btCollisionObjectWrapper* other = queryFirst ? wrap1 : wrap0;
  const PhysicsCollider* collider = PhysicsCollider::find(*other->getCollisionObject(), queryFirst ? index1 : index0);
  if (!collider) return 0;
  const btVector3& onOther = queryFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
  const btVector3& onQuery = queryFirst ? point.getPositionWorldOnA() : point.getPositionWorldOnB();
  const NearbyCollider found{collider->id(), collider->userId(), collider->isTrigger(), toGlm(onOther), toGlm(onQuery),
                             std::max(0.0f, static_cast<float>(point.getDistance()))};
  auto same = std::find_if(found_.begin(), found_.end(), [&](const NearbyCollider& f) { return f.collider == found.collider; });
  if (same == found_.end())
    found_.push_back(found);
  else if (found.distanceMetres < same->distanceMetres)
    *same = found;
  return 0;
}

}  // namespace engine
