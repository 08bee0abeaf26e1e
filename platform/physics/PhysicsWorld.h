#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/defs/BodyDef.h"
#include "platform/physics/defs/ColliderDef.h"
#include "platform/physics/defs/JointDef.h"
#include "platform/physics/defs/NearbyCollider.h"
#include "platform/physics/defs/PhysicsEvent.h"
#include "platform/physics/defs/PhysicsHandle.h"
#include "platform/physics/defs/RaycastHit.h"
#include "platform/physics/defs/SlotMap.h"
#include "platform/physics/defs/VehicleDef.h"

class btRigidBody;

namespace engine {

class BreakableJoint;
class BulletWorld;
class ContactTracker;
class PhysicsBody;
class PhysicsCollider;
class RaycastVehicle;

// A self-contained rigid-body world over Bullet, with its own ids: bodies
// with colliders, trigger and collision events, breakable joints, raycasts
// and raycast vehicles. A stale or unknown id is an error line and the call
// does nothing (getters return zero).
class PhysicsWorld {
 public:
  explicit PhysicsWorld(glm::vec3 gravityMetresPerSecondSquared = {0.0f, -9.81f, 0.0f});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Null when the definition is unusable (a moving body needs a positive,
  // finite mass).
  BodyId addBody(const BodyDef& def);
  // Also removes the body's colliders (their trigger pairs exit), joints and
  // vehicle.
  void removeBody(BodyId body);
  bool hasBody(BodyId body) const;

  // Null when the shape is unusable, or a mesh is put on a moving body.
  ColliderId addCollider(BodyId body, const ColliderDef& def);
  void removeCollider(ColliderId collider);
  // A disabled collider is out of the world; its trigger pairs exit.
  void setColliderEnabled(ColliderId collider, bool enabled);

  BodyType bodyType(BodyId body) const;
  // Between kinematic and dynamic only. Turning kinematic stops the body
  // where it is; its contact pairs carry on without new events.
  void setBodyType(BodyId body, BodyType type);
  void setGravityEnabled(BodyId body, bool enabled);
  void setRotationFrozen(BodyId body, bool frozen);

  glm::vec3 position(BodyId body) const;
  glm::quat rotation(BodyId body) const;
  // Teleports the body; any velocity it had stays.
  void setTransform(BodyId body, glm::vec3 positionMetres, glm::quat rotation);
  // Kinematic bodies: moves there during the next step, pushing what is in
  // the way with the velocity that takes.
  void moveKinematic(BodyId body, glm::vec3 positionMetres, glm::quat rotation);
  glm::vec3 linearVelocity(BodyId body) const;
  glm::vec3 angularVelocity(BodyId body) const;
  // Dynamic bodies only; a kinematic body's velocity comes from its moves.
  void setLinearVelocity(BodyId body, glm::vec3 metresPerSecond);
  void setAngularVelocity(BodyId body, glm::vec3 radiansPerSecond);

  // Null when a body is missing, both are static, or they are the same.
  JointId addJoint(const JointDef& def);
  void removeJoint(JointId joint);
  bool isJointBroken(JointId joint) const;

  // The chassis must be a dynamic body. Null otherwise.
  VehicleId addVehicle(BodyId chassis, const VehicleDef& def);
  void removeVehicle(VehicleId vehicle);
  // Null for a stale id. Valid until the vehicle or its chassis is removed.
  RaycastVehicle* vehicle(VehicleId vehicle) const;

  // One simulation step of exactly dtSeconds (the caller runs the fixed-step
  // accumulator; usually 0.02 s).
  void step(float dtSeconds);
  // The events since the last call, in the order they happened.
  std::vector<PhysicsEvent> takeEvents();

  // The closest solid collider along the ray; triggers are not hit.
  std::optional<RaycastHit> raycast(glm::vec3 originMetres, glm::vec3 direction, float maxDistanceMetres) const;
  // Every collider, solid or trigger, within rangeMetres of an oriented box
  // (centre, rotation, half extents), nearest first, each with its closest
  // point pair; the colliders of `ignored` (the asking body) are left out.
  // A broadphase query and one closest-points test per candidate: nothing
  // else in the world is visited.
  std::vector<NearbyCollider> collidersNear(glm::vec3 centreMetres, glm::quat rotation, glm::vec3 halfExtentsMetres,
                                            float rangeMetres, BodyId ignored = {}) const;

  // The first static collider that a sphere of radiusMetres meets when
  // swept from originMetres along direction for up to maxDistanceMetres:
  // any solid one, and the triggers that countsTrigger accepts by their user
  // id (none without it); moving bodies are passed through. The hit's
  // distance is how far the sphere's centre got, its point where it touched.
  std::optional<RaycastHit> sphereCastStatic(glm::vec3 originMetres, glm::vec3 direction, float radiusMetres,
                                             float maxDistanceMetres,
                                             const std::function<bool(std::uint64_t userId)>& countsTrigger = {}) const;

 private:
  PhysicsBody* findBody(BodyId id, const char* operation) const;
  PhysicsBody* findMovingBody(BodyId id, const char* operation) const;
  // The rigid body whose velocity may be set to `velocity`, or null (with an
  // error line).
  btRigidBody* dynamicBodyFor(BodyId id, glm::vec3 velocity, const char* operation) const;
  PhysicsCollider* findCollider(ColliderId id, const char* operation) const;
  void removeColliderOf(PhysicsBody& body, PhysicsCollider& collider);

  std::unique_ptr<BulletWorld> bullet_;
  std::unique_ptr<ContactTracker> contacts_;
  SlotMap<BodyId, PhysicsBody> bodies_;
  SlotMap<ColliderId, PhysicsCollider> colliders_;
  SlotMap<JointId, BreakableJoint> joints_;
  SlotMap<VehicleId, RaycastVehicle> vehicles_;
  std::vector<PhysicsEvent> events_;
};

}  // namespace engine
