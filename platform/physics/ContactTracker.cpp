/*
 * Reduces the contact points Bullet holds after a step to one entry per collider pair, and reports
 * what changed since the step before. Points are collected and sorted by pair key, then walked
 * group by group against the active pairs. The new list comes out sorted too, which the binary
 * search in the next step relies on. Impact velocities come from the bodies' state saved before
 * the step, so that has to be saved first.
 */
#include "platform/physics/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCollider.h"

namespace engine {
namespace {

// The same key for either order of the two: indices 7 and 3 both ways give 3 in the upper 32 bits
// and 7 in the lower. The widening has to come before the shift.
std::uint64_t pairKey(ColliderId a, ColliderId b) {
  const auto [low, high] = std::minmax(a.index, b.index);
  return (static_cast<std::uint64_t>(low) << 32) | high;
}

}  // namespace

ContactTracker::Contact ContactTracker::makeContact(const PhysicsCollider& first, const PhysicsCollider& second,
                                                    const btVector3& point, float distance) {
  // Trigger pairs name the trigger first, collision pairs the lower id.
  const bool swap = first.isTrigger() != second.isTrigger() ? second.isTrigger() : second.id().index < first.id().index;
  const PhysicsCollider& a = swap ? second : first;
  const PhysicsCollider& b = swap ? first : second;
  Contact contact;
  contact.pair = {pairKey(a.id(), b.id()), a.id(), b.id(), a.userId(), b.userId(), a.isTrigger() || b.isTrigger()};
  contact.bodyA = &a.body();
  contact.bodyB = &b.body();
  contact.penetrating = distance <= 0.0f;
  contact.pointMetres = point;
  return contact;
}

void ContactTracker::collectContacts(btDispatcher& dispatcher) {
  contacts_.clear();
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      const PhysicsCollider* a = PhysicsCollider::find(*manifold.getBody0(), point.m_index0);
      const PhysicsCollider* b = PhysicsCollider::find(*manifold.getBody1(), point.m_index1);
      // A point that doesn't map to a collider on both sides raises no event.
      if (!a || !b) continue;
      const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
      contacts_.push_back(makeContact(*a, *b, middle, point.getDistance()));
    }
  }
  // Stable, so each pair's first penetrating point is the one reported.
  std::stable_sort(contacts_.begin(), contacts_.end(),
                   [](const Contact& x, const Contact& y) { return x.pair.key < y.pair.key; });
}

bool ContactTracker::contains(const std::vector<Pair>& pairs, std::uint64_t key) {
  const auto found = std::lower_bound(pairs.begin(), pairs.end(), key,
                                      [](const Pair& pair, std::uint64_t wanted) { return pair.key < wanted; });
  return found != pairs.end() && found->key == key;
}

void ContactTracker::update(btDispatcher& dispatcher, std::vector<PhysicsEvent>& events) {
  collectContacts(dispatcher);
  next_.clear();
  for (auto first = contacts_.begin(); first != contacts_.end();) {
    const std::uint64_t key = first->pair.key;
    const auto last = std::find_if(first, contacts_.end(), [key](const Contact& c) { return c.pair.key != key; });
    const auto touching = std::find_if(first, last, [](const Contact& c) { return c.penetrating; });
    const bool wasTouching = contains(active_, key);
    // A new pair needs a penetrating point, but a pair that was already active stays with any
    // point at all. A body hovering 1 cm above another thus starts nothing, yet one that bounces
    // up by 1 cm is still the same contact.
    if (wasTouching || touching != last) next_.push_back(first->pair);
    if (!wasTouching && touching != last) {
      const Pair& pair = touching->pair;
      if (pair.isTrigger) {
        events.push_back(TriggerEnter{pair.userIdA, pair.userIdB});
      } else {
        // The solver has already changed the current velocities, so the impact is measured with
        // those from before the step. The result is A's velocity as seen from B.
        const btVector3& point = touching->pointMetres;
        const btVector3 relativeVelocity =
            touching->bodyA->velocityBeforeStepAt(point) - touching->bodyB->velocityBeforeStepAt(point);
        events.push_back(CollisionBegin{pair.userIdA, pair.userIdB, toGlm(point), toGlm(relativeVelocity)});
      }
    }
    first = last;
  }
  for (const Pair& pair : active_) {
    // Only triggers report an end; a collision pair just drops out of the list.
    if (pair.isTrigger && !contains(next_, pair.key)) events.push_back(TriggerExit{pair.userIdA, pair.userIdB});
  }
  std::swap(active_, next_);
}

void ContactTracker::forget(ColliderId collider, std::vector<PhysicsEvent>& events) {
  // Erasing keeps the rest in key order, as contains() needs. The pairs are gone afterwards, so
  // the next update doesn't report their exit a second time.
  std::erase_if(active_, [&](const Pair& pair) {
    const bool involved = pair.a == collider || pair.b == collider;
    if (involved && pair.isTrigger) events.push_back(TriggerExit{pair.userIdA, pair.userIdB});
    return involved;
  });
}

}  // namespace engine
