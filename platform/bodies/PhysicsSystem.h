#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/bodies/ColliderNearby.h"

#include "platform/core/WorldSystem.h"
#include "platform/math/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class FixedJoint;
class Rigidbody;

// Keeps the Bullet world in step with the scene's rigid bodies, colliders
// and joints, and hands physics events to behaviours.
//
// The components tell the system when they go live or dead; it never walks
// the scene to find them. Before each fixed step: bodies, colliders and
// joints that changed since the last step are added or removed (by
// component id, so a destroyed component is never touched), the colliders a
// changed body carries or will carry are placed again, and a joint whose
// bodies are not all there yet waits for them; static colliders and kinematic
// bodies follow their transforms; a dynamic body whose transform a script
// moved is teleported. After the step: dynamic bodies write their pose back
// and the step's events are dispatched.
class PhysicsSystem : public WorldSystem {
 public:
  explicit PhysicsSystem(World& world) : world_(world) {}

  static PhysicsSystem& of(World& world);

  void fixedStep(World& world, float dtSeconds) override;
  // The component went live or dead (added, removed, enabled, disabled,
  // activated or deactivated); the change takes effect before the next step.
  void changed(const Rigidbody& body);
  void changed(const Collider& collider);
  void changed(const FixedJoint& joint);

  PhysicsWorld& physics() { return physics_; }
  // The body of a live rigid body (synchronising first), or a null id.
  BodyId bodyOf(const Rigidbody& body);
  void applyBodySettings(const Rigidbody& body);
  // The live colliders, solid or trigger, within rangeMetres of a box in
  // world space (centre, rotation, half extents), nearest first; those of
  // the rigid body `asking` belongs to (the querying car's own) are left out.
  std::vector<ColliderNearby> collidersNear(const Collider& asking, Vec3 centre, Quat rotation, Vec3 halfExtents,
                                            float rangeMetres);

 private:
  // The component pointers stay valid while their entry is here: a component
  // that dies tells the system, and its entry goes before the next step uses
  // it (components are freed only at the end of the frame).
  struct BodyState {
    Rigidbody* component = nullptr;
    BodyId body;
    Vec3 writtenPosition{0.0f};
    Quat writtenRotation = kIdentityRotation;
  };
  struct ColliderState {
    Collider* component = nullptr;
    ColliderId collider;
    BodyId body;               // the rigid body's, or its own static body
    std::uint64_t ownerId = 0;  // the rigid body component, 0 when static
    BodyId staticBody;
    Mat4 placedAt{0.0f};       // world pose of a static collider when placed
    std::uint32_t placedMoveCount = 0;  // its transform's move count then
  };

  struct JointState {
    JointId joint;
    BodyId bodyA;
    BodyId bodyB;
  };

  void synchronise();
  void requeueCollidersOfChangedBodies();
  void removeStale();
  void removeBody(std::uint64_t id);
  void addPending();
  void addBody(Rigidbody& body);
  bool addJoint(FixedJoint& joint);
  void addCollider(Collider& collider);
  void followTransforms();
  void writeBack();
  void dispatch(const std::vector<PhysicsEvent>& events);
  void removeCollider(std::uint64_t id);

  World& world_;
  PhysicsWorld physics_;
  std::unordered_map<std::uint64_t, BodyState> bodies_;
  std::unordered_map<std::uint64_t, ColliderState> colliders_;
  // The entries of colliders_ with a static body of their own, the ones each
  // step looks at for a moved transform (the map keeps them in place).
  std::vector<ColliderState*> staticColliders_;
  std::unordered_map<std::uint64_t, JointState> joints_;
  // Component ids to look at before the next step, oldest component first so
  // that Bullet sees bodies in the order they were made.
  std::set<std::uint64_t> pendingBodies_;
  std::set<std::uint64_t> pendingColliders_;
  std::set<std::uint64_t> pendingJoints_;
};

}  // namespace engine
