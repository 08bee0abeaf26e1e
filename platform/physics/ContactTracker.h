#pragma once

#include <LinearMath/btVector3.h>

#include <cstdint>
#include <vector>

#include "platform/physics/defs/PhysicsEvent.h"
#include "platform/physics/defs/PhysicsHandle.h"

class btDispatcher;

namespace engine {

class PhysicsBody;
class PhysicsCollider;

// Turns Bullet's contact manifolds into enter, exit and begin events per
// pair of colliders. A pair starts when a contact point reaches zero
// distance and lasts while Bullet keeps any contact point for it (Bullet
// drops a point once its sides are about 2 cm apart), so a resting or
// sliding pair does not flicker in and out.
class ContactTracker {
 public:
  // After a step: compares the pairs touching now with those of the last
  // step and appends the differences to `events`.
  void update(btDispatcher& dispatcher, std::vector<PhysicsEvent>& events);
  // Before a collider leaves the world: ends its pairs, with a TriggerExit
  // for each of its trigger pairs.
  void forget(ColliderId collider, std::vector<PhysicsEvent>& events);

 private:
  struct Pair {
    std::uint64_t key = 0;
    ColliderId a;
    ColliderId b;
    // For a trigger pair: a is the trigger.
    std::uint64_t userIdA = 0;
    std::uint64_t userIdB = 0;
    bool isTrigger = false;
  };
  // One contact point of this step, named by its colliders.
  struct Contact {
    Pair pair;
    const PhysicsBody* bodyA = nullptr;
    const PhysicsBody* bodyB = nullptr;
    bool penetrating = false;
    btVector3 pointMetres;
  };

  void collectContacts(btDispatcher& dispatcher);
  static bool contains(const std::vector<Pair>& pairs, std::uint64_t key);
  static Contact makeContact(const PhysicsCollider& a, const PhysicsCollider& b, const btVector3& point,
                             float distance);

  std::vector<Pair> active_;  // sorted by key
  std::vector<Pair> next_;
  std::vector<Contact> contacts_;
};

}  // namespace engine
