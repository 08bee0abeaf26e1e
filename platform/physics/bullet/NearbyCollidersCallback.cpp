/*
 * Measures how near the world's colliders are to a query object, in two stages. A broadphase box
 * test gathers candidates cheaply, then Bullet's pair test reports point pairs to addSingleResult,
 * which turns them to the query's point of view and keeps the closest for each shape. The callback
 * object lives for one search and hands its results over at the end.
 */
#include "platform/physics/bullet/NearbyCollidersCallback.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <algorithm>

namespace engine {

NearbyCollidersCallback::NearbyCollidersCallback(const btCollisionObject& query, float rangeMetres,
                                                 const void* ignoredUserPointer)
    : query_(query), ignored_(ignoredUserPointer) {
  // Bullet reports point pairs up to this far apart; at its default of zero, shapes with a gap
  // between them would go unreported.
  m_closestDistanceThreshold = rangeMetres;
}

std::vector<NearbyCollidersCallback::Found> NearbyCollidersCallback::find(btCollisionWorld& world,
                                                                          btCollisionObject& query, float rangeMetres,
                                                                          const void* ignoredUserPointer) {
  NearbyCollidersCallback nearby(query, rangeMetres, ignoredUserPointer);
  struct Candidates : btBroadphaseAabbCallback {
    const NearbyCollidersCallback& filter;
    std::vector<btCollisionObject*> objects;
    explicit Candidates(const NearbyCollidersCallback& f) : filter(f) {}
    bool process(const btBroadphaseProxy* proxy) override {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      // The filter is applied here because contactPairTest does not ask needsCollision.
      if (filter.wanted(*object)) objects.push_back(object);
      return true;
    }
  } candidates(nearby);
  btVector3 low, high;
  query.getCollisionShape()->getAabb(query.getWorldTransform(), low, high);
  const btVector3 range(rangeMetres, rangeMetres, rangeMetres);
  // The grown box is only a coarse test: with a range of 1 m, a shape off its corner can be about
  // 1.7 m away and still become a candidate.
  world.getBroadphase()->aabbTest(low - range, high + range, candidates);
  for (btCollisionObject* object : candidates.objects) world.contactPairTest(&query, object, nearby);
  // found_ is a member of a local object, not a local itself, so without the move it would be
  // copied.
  return std::move(nearby.found_);
}

// Every collision group counts: the simulation never pairs static solids
// with triggers, but a query sees them all.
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
  // The points swap along with the objects, so pointOnObject stays on the found collider in either
  // order. Overlapping shapes have a negative distance, which is stored as 0.
  const Found found{queryFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject(), queryFirst ? index1 : index0,
                    queryFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA(),
                    queryFirst ? point.getPositionWorldOnA() : point.getPositionWorldOnB(),
                    std::max(0.0f, static_cast<float>(point.getDistance()))};
  // A pair of shapes can report several points. If 0.4 m, 0.1 m and 0.3 m arrive for one child,
  // the entry is added, replaced and then left at 0.1 m; on a tie the first stays.
  auto same = std::find_if(found_.begin(), found_.end(), [&](const Found& f) {
    return f.object == found.object && f.childIndex == found.childIndex;
  });
  if (same == found_.end())
    found_.push_back(found);
  else if (found.distanceMetres < same->distanceMetres)
    *same = found;
  return 0;
}

}  // namespace engine
