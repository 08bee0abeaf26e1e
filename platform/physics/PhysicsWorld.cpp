/*
 * Keeps the bodies, colliders, joints and vehicles of one Bullet simulation in id-keyed stores,
 * and checks arguments here before Bullet sees them. A refused call logs one error and returns a
 * null id, a neutral value or nothing, so the simulation carries on. step() drives a frame: bodies
 * record their motion, vehicles apply their inputs, Bullet advances, then contacts and overloaded
 * joints are turned into events. Those events share one queue with the ones that removing or
 * disabling a collider produces, and takeEvents() empties it. Vehicles and joints refer to the
 * rigid bodies of their bodies, so removal runs from these dependants down to the body itself.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/physics/BreakableJoint.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/bullet/NearbyCollidersCallback.h"
#include "platform/physics/bullet/SolidRayCallback.h"
#include "platform/physics/bullet/StaticSweepCallback.h"

namespace engine {
namespace {

bool isFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool isFinite(const glm::quat& q) { return std::isfinite(q.w) && isFinite(glm::vec3(q.x, q.y, q.z)); }
// False for zero, negative numbers, NaN and infinity alike, so one call is the whole check for a
// size, mass, distance or time step.
bool isPositive(float value) { return std::isfinite(value) && value > 0.0f; }

// Only logs; the caller still has to return its own neutral value afterwards.
void refuse(const std::string& operation, const std::string& why) {
  Log::shared().error("physics: " + operation + ": " + why);
}

// Why a vehicle definition cannot drive, or empty when it can.
std::string problemWith(const VehicleDef& def) {
  for (const glm::vec3& point : def.wheelConnectionPointsMetres) {
    if (!isFinite(point)) return "wheel connection points must be finite";
  }
  const float sizes[] = {def.wheelRadiusMetres, def.suspensionRestLengthMetres, def.suspensionStiffnessPerSecondSquared,
                         def.maxSuspensionForceNewtons, def.frictionSlip};
  // These must be above zero, while the limits further down may be zero: a car with no rolling
  // resistance or no reverse speed is still valid, one with a zero wheel radius is not.
  for (float size : sizes) {
    if (!isPositive(size)) return "wheel radius, suspension and friction must be positive";
  }
  const float limits[] = {def.suspensionTravelMetres,
                          def.suspensionCompressionDampingPerSecond,
                          def.suspensionRelaxationDampingPerSecond,
                          def.rollInfluence,
                          def.maxEngineForceNewtons,
                          def.maxBrakeForceNewtons,
                          def.maxSteeringRadians,
                          def.maxSpeedKmh,
                          def.maxReverseSpeedKmh,
                          def.rollingResistanceNewtons};
  for (float limit : limits) {
    // NaN compares false with everything, so `limit < 0.0f` alone would let it through; the finite
    // test catches it, and infinity too.
    if (!std::isfinite(limit) || limit < 0.0f) return "damping, limits and forces must be zero or more";
  }
  return "";
}

}  // namespace

PhysicsWorld::PhysicsWorld(glm::vec3 gravityMetresPerSecondSquared)
    : bullet_(std::make_unique<BulletWorld>(toBullet(gravityMetresPerSecondSquared))),
      contacts_(std::make_unique<ContactTracker>()) {}

// Goes through removeBody so that vehicles, joints and colliders are taken down before the body
// they use, while the Bullet world still exists. The ids are gathered first because removeBody
// erases from bodies_, which must not happen while forEach walks it.
PhysicsWorld::~PhysicsWorld() {
  std::vector<BodyId> bodies;
  bodies_.forEach([&](BodyId id, PhysicsBody&) { bodies.push_back(id); });
  for (BodyId id : bodies) removeBody(id);
}

BodyId PhysicsWorld::addBody(const BodyDef& def) {
  // Mass is checked for kinematic bodies as well, since setBodyType can later turn them dynamic. A
  // static body's mass is not looked at.
  if (def.type != BodyType::Static && !isPositive(def.massKg)) {
    refuse("addBody", "a dynamic or kinematic body needs a positive mass");
    return {};
  }
  if (!isFinite(def.positionMetres) || !isFinite(def.rotation)) {
    refuse("addBody", "position and rotation must be finite");
    return {};
  }
  // The body is built with the id from nextId() and then stored by insert(), so the two must
  // agree: nothing may be inserted into bodies_ in between. Colliders and joints follow the same
  // pattern.
  return bodies_.insert(std::make_unique<PhysicsBody>(bullet_->world(), bodies_.nextId(), def));
}

// Takes everything that depends on the body with it: its vehicle, its joints, its colliders, then
// the body. Ids of those dependants that a caller still holds stop resolving.
void PhysicsWorld::removeBody(BodyId id) {
  PhysicsBody* body = findBody(id, "removeBody");
  if (!body) return;
  // Collected first and erased after the walk, so the store does not change under forEach. The
  // never-sleep flag is not reset as in removeVehicle, because the chassis is about to go.
  std::vector<VehicleId> vehicles;
  vehicles_.forEach([&](VehicleId vehicle, RaycastVehicle& v) {
    if (v.chassis() == id) vehicles.push_back(vehicle);
  });
  for (VehicleId vehicle : vehicles) vehicles_.erase(vehicle);
  std::vector<JointId> joints;
  joints_.forEach([&](JointId joint, BreakableJoint& j) {
    // Both ends are tested against the definition as the caller gave it, so removing a static body
    // also drops a joint that addJoint tied to the world on its behalf.
    if (j.def().bodyA == id || j.def().bodyB == id) joints.push_back(joint);
  });
  for (JointId joint : joints) joints_.erase(joint);
  // A copy, because removeColliderOf takes each collider out of the body's own list while this
  // loop runs.
  const std::vector<PhysicsCollider*> colliders = body->colliders();
  for (PhysicsCollider* collider : colliders) removeColliderOf(*body, *collider);
  bodies_.erase(id);
}

// An unknown id is a normal answer here, so unlike the other queries this logs no error.
bool PhysicsWorld::hasBody(BodyId id) const { return bodies_.find(id) != nullptr; }

ColliderId PhysicsWorld::addCollider(BodyId bodyId, const ColliderDef& def) {
  PhysicsBody* body = findBody(bodyId, "addCollider");
  if (!body) return {};
  if (def.shape == ColliderShapeType::Mesh && body->isMoving()) {
    refuse("addCollider", "a mesh collider needs a static body");
    return {};
  }
  if (!isFinite(def.localPositionMetres) || !isFinite(def.localRotation)) {
    refuse("addCollider", "the local position and rotation must be finite");
    return {};
  }
  // A null shape means the definition could not be turned into one; nothing has been stored yet,
  // so there is nothing to undo.
  std::unique_ptr<ColliderShape> shape = ColliderShape::create(def);
  if (!shape) return {};
  auto collider = std::make_unique<PhysicsCollider>(colliders_.nextId(), *body, def, std::move(shape));
  // The reference is taken before the move empties the pointer. The collider itself stays at the
  // same address, now owned by colliders_.
  PhysicsCollider& added = *collider;
  const ColliderId id = colliders_.insert(std::move(collider));
  // Done last, once the store owns the collider: the body keeps only a plain pointer to it.
  body->add(added);
  return id;
}

void PhysicsWorld::removeCollider(ColliderId id) {
  if (PhysicsCollider* collider = findCollider(id, "removeCollider")) removeColliderOf(collider->body(), *collider);
}

void PhysicsWorld::removeColliderOf(PhysicsBody& body, PhysicsCollider& collider) {
  // The order matters. forget() ends the collider's pairs and may queue a TriggerExit, then the
  // body lets go of its pointer, and only then is the collider destroyed.
  contacts_->forget(collider.id(), events_);
  body.remove(collider);
  colliders_.erase(collider.id());
}

void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
  PhysicsCollider* collider = findCollider(id, "setColliderEnabled");
  if (!collider) return;
  if (enabled) {
    collider->body().attach(*collider);
  } else {
    // Ends the pairs now, so a trigger that is switched off still reports its exits. The collider
    // keeps its id and its place on the body, ready to be attached again.
    contacts_->forget(id, events_);
    collider->body().detach(*collider);
  }
}

BodyType PhysicsWorld::bodyType(BodyId id) const {
  const PhysicsBody* body = findBody(id, "bodyType");
  // Static doubles as the answer for an unknown id, which has already been logged; use hasBody to
  // tell the two apart.
  return body ? body->type() : BodyType::Static;
}

// Switches between kinematic and dynamic only. Static is refused in both directions:
// findMovingBody rejects a static body, and the check below rejects Static as the target.
void PhysicsWorld::setBodyType(BodyId id, BodyType type) {
  PhysicsBody* body = findMovingBody(id, "setBodyType");
  if (!body) return;
  if (type == BodyType::Static) {
    refuse("setBodyType", "a moving body cannot become static");
    return;
  }
  body->setType(type);
}

void PhysicsWorld::setGravityEnabled(BodyId id, bool enabled) {
  if (PhysicsBody* body = findMovingBody(id, "setGravityEnabled")) body->setGravityEnabled(enabled);
}

void PhysicsWorld::setRotationFrozen(BodyId id, bool frozen) {
  if (PhysicsBody* body = findMovingBody(id, "setRotationFrozen")) body->setRotationFrozen(frozen);
}

glm::vec3 PhysicsWorld::position(BodyId id) const {
  const PhysicsBody* body = findBody(id, "position");
  return body ? toGlm(body->transform().getOrigin()) : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::rotation(BodyId id) const {
  const PhysicsBody* body = findBody(id, "rotation");
  // The fallback is the identity rotation; glm's constructor takes w first.
  return body ? toGlm(body->transform().getRotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// A teleport that works on every body type, static ones included. For a kinematic body that should
// push what it meets, moveKinematic is the call to use.
void PhysicsWorld::setTransform(BodyId id, glm::vec3 positionMetres, glm::quat rotation) {
  PhysicsBody* body = findBody(id, "setTransform");
  if (!body) return;
  if (!isFinite(positionMetres) || !isFinite(rotation)) {
    refuse("setTransform", "position and rotation must be finite");
    return;
  }
  body->setTransform(toBullet(positionMetres, rotation));
}

void PhysicsWorld::moveKinematic(BodyId id, glm::vec3 positionMetres, glm::quat rotation) {
  PhysicsBody* body = findMovingBody(id, "moveKinematic");
  if (!body) return;
  if (body->type() != BodyType::Kinematic) {
    refuse("moveKinematic", "the body is not kinematic");
    return;
  }
  if (!isFinite(positionMetres) || !isFinite(rotation)) {
    refuse("moveKinematic", "position and rotation must be finite");
    return;
  }
  body->moveKinematic(toBullet(positionMetres, rotation));
}

glm::vec3 PhysicsWorld::linearVelocity(BodyId id) const {
  const PhysicsBody* body = findBody(id, "linearVelocity");
  // A static body has no rigid body, so it reports zero without an error.
  return body && body->rigidBody() ? toGlm(body->rigidBody()->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
  const PhysicsBody* body = findBody(id, "angularVelocity");
  return body && body->rigidBody() ? toGlm(body->rigidBody()->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setLinearVelocity(BodyId id, glm::vec3 metresPerSecond) {
  if (btRigidBody* body = dynamicBodyFor(id, metresPerSecond, "setLinearVelocity")) {
    body->setLinearVelocity(toBullet(metresPerSecond));
    // Bullet does not move a sleeping body, so without waking it the new velocity would have no
    // effect until something else did.
    body->activate();
  }
}

void PhysicsWorld::setAngularVelocity(BodyId id, glm::vec3 radiansPerSecond) {
  if (btRigidBody* body = dynamicBodyFor(id, radiansPerSecond, "setAngularVelocity")) {
    body->setAngularVelocity(toBullet(radiansPerSecond));
    body->activate();
  }
}

JointId PhysicsWorld::addJoint(const JointDef& def) {
  PhysicsBody* a = findBody(def.bodyA, "addJoint");
  PhysicsBody* b = def.bodyB.isNull() ? nullptr : findBody(def.bodyB, "addJoint");
  // findBody has already logged which lookup failed. A null bodyB is not a failure: it asks for a
  // joint to the world.
  if (!a || (!def.bodyB.isNull() && !b)) return {};
  if (a == b) {
    refuse("addJoint", "a joint needs two different bodies");
    return {};
  }
  // Written as a negated comparison so that NaN is refused too, while infinity passes: no force
  // exceeds it, so such a joint never breaks.
  if (!(def.breakForceNewtons > 0.0f)) {
    refuse("addJoint", "the break force must be positive (infinity for unbreakable)");
    return {};
  }
  // The joint holds a moving body; a static other side is the world.
  if (!a->isMoving()) std::swap(a, b);
  // With a static bodyA and a null bodyB the swap leaves `a` null; with two static bodies it
  // leaves `a` static. Both end here. With a static bodyA and a dynamic bodyB, `a` is now the
  // dynamic one and the joint goes on.
  if (!a || !a->isMoving()) {
    refuse("addJoint", "a joint needs a dynamic or kinematic body");
    return {};
  }
  // Null stands for the world, and covers both a missing second body and a static one, which has
  // no rigid body to attach to.
  btRigidBody* other = b && b->isMoving() ? b->rigidBody() : nullptr;
  return joints_.insert(
      std::make_unique<BreakableJoint>(bullet_->world(), joints_.nextId(), def, *a->rigidBody(), other));
}

void PhysicsWorld::removeJoint(JointId id) {
  if (!joints_.find(id)) {
    refuse("removeJoint", "no such joint");
    return;
  }
  joints_.erase(id);
}

// A broken joint stays in the store until removeJoint or the removal of one of its bodies, so this
// keeps answering true after the break. An unknown id logs an error and gives false.
bool PhysicsWorld::isJointBroken(JointId id) const {
  const BreakableJoint* joint = joints_.find(id);
  if (!joint) refuse("isJointBroken", "no such joint");
  return joint && joint->isBroken();
}

VehicleId PhysicsWorld::addVehicle(BodyId chassisId, const VehicleDef& def) {
  PhysicsBody* chassis = findMovingBody(chassisId, "addVehicle");
  if (!chassis) return {};
  if (chassis->type() != BodyType::Dynamic) {
    refuse("addVehicle", "the chassis must be a dynamic body");
    return {};
  }
  bool alreadyACar = false;
  // One vehicle per chassis: removeVehicle clears the chassis' never-sleep flag, which would be
  // wrong if a second vehicle still relied on it.
  vehicles_.forEach([&](VehicleId, RaycastVehicle& v) { alreadyACar = alreadyACar || v.chassis() == chassisId; });
  if (alreadyACar) {
    refuse("addVehicle", "the chassis already carries a vehicle");
    return {};
  }
  if (const std::string problem = problemWith(def); !problem.empty()) {
    refuse("addVehicle", problem);
    return {};
  }
  // Set only after every check has passed, so a refused vehicle leaves the chassis able to sleep.
  chassis->setNeverSleeps(true);
  return vehicles_.insert(std::make_unique<RaycastVehicle>(*bullet_, chassisId, *chassis->rigidBody(), def));
}

void PhysicsWorld::removeVehicle(VehicleId id) {
  const RaycastVehicle* vehicle = vehicles_.find(id);
  if (!vehicle) {
    refuse("removeVehicle", "no such vehicle");
    return;
  }
  // Must come before the erase, which destroys the vehicle that `vehicle` points to and with it
  // the chassis id read here.
  if (PhysicsBody* chassis = bodies_.find(vehicle->chassis())) chassis->setNeverSleeps(false);
  vehicles_.erase(id);
}

// Null for an unknown id, without an error line. The pointer is good only until the vehicle or its
// chassis body is removed, so look it up again rather than storing it.
RaycastVehicle* PhysicsWorld::vehicle(VehicleId id) const { return vehicles_.find(id); }

void PhysicsWorld::step(float dtSeconds) {
  if (!isPositive(dtSeconds)) {
    refuse("step", "the step must be a positive number of seconds");
    return;
  }
  // Has to run before the vehicles and the solver change any velocity, since velocityBeforeStepAt
  // answers from what is remembered here.
  bodies_.forEach([](BodyId, PhysicsBody& body) { body.prepareStep(); });
  vehicles_.forEach([dtSeconds](VehicleId, RaycastVehicle& vehicle) { vehicle.applyInputs(dtSeconds); });
  // No sub-steps: maxSubSteps 0 makes Bullet take exactly one step of dtSeconds.
  bullet_->world().stepSimulation(dtSeconds, 0);
  // Bullet finds contacts at the start of a step, on the poses the step then
  // moves on from. Finding them again on the poses it ended with reports a
  // touch in the step that made it, while the bodies are where they touched.
  bullet_->findContactsAtStepEnd();
  // Contacts come before joints, so within one step the contact events precede the joint breaks in
  // the queue.
  contacts_->update(*bullet_->world().getDispatcher(), events_);
  joints_.forEach([this](JointId id, BreakableJoint& joint) {
    // Gives a force only in the step where the joint gives way, so each joint yields at most one
    // JointBreak. The joint is not erased here, which also keeps the store unchanged during
    // forEach.
    if (const std::optional<float> force = joint.breakIfOverloaded()) {
      events_.push_back(JointBreak{id, joint.def().userId, *force});
    }
  });
}

// Hands over the queue and leaves an empty one. Events pile up over steps until this is called, so
// it may return those of several steps, along with exits queued between them.
std::vector<PhysicsEvent> PhysicsWorld::takeEvents() { return std::exchange(events_, {}); }

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 originMetres, glm::vec3 direction,
                                                float maxDistanceMetres) const {
  // The direction need not be a unit vector. A NaN or infinite component makes the length
  // non-finite, so the isPositive test below covers the direction as well.
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  if (!isFinite(originMetres) || !isPositive(length) || !isPositive(maxDistanceMetres)) {
    refuse("raycast", "needs a finite origin, a non-zero direction and a positive distance");
    return std::nullopt;
  }
  const btVector3 from = toBullet(originMetres);
  // Dividing by the length makes the ray exactly maxDistanceMetres long. Direction (0, 0, 2) with
  // 10 m gives a factor of 5 and an end 10 m ahead; a hit at fraction 0.25 is then reported as 2.5
  // m.
  const btVector3 to = from + toBullet(direction) * (maxDistanceMetres / length);
  SolidRayCallback ray(from, to);
  bullet_->world().rayTest(from, to, ray);
  if (!ray.hasHit()) return std::nullopt;
  const PhysicsCollider* collider = PhysicsCollider::find(*ray.m_collisionObject, ray.hitChildIndex());
  if (!collider) return std::nullopt;
  return RaycastHit{collider->id(), collider->userId(), toGlm(ray.m_hitPointWorld),
                    toGlm(ray.m_hitNormalWorld.normalized()), ray.m_closestHitFraction * maxDistanceMetres};
}

std::vector<NearbyCollider> PhysicsWorld::collidersNear(glm::vec3 centreMetres, glm::quat rotation,
                                                       glm::vec3 halfExtentsMetres, float rangeMetres,
                                                       BodyId ignored) const {
  const bool sized = isPositive(halfExtentsMetres.x) && isPositive(halfExtentsMetres.y) && isPositive(halfExtentsMetres.z);
  if (!isFinite(centreMetres) || !isFinite(rotation) || !sized || !isPositive(rangeMetres)) {
    refuse("collidersNear", "needs a finite pose, a box of positive size and a positive range");
    return {};
  }
  // The box and the query object live on the stack and are never added to the world. The object
  // keeps only a pointer to the box, so the box must be declared first to outlive it.
  btBoxShape box(toBullet(halfExtentsMetres));
  btCollisionObject query;
  query.setCollisionShape(&box);
  query.setWorldTransform(toBullet(centreMetres, glm::normalize(rotation)));
  // Looked up without an error: if the ignored body is already gone, the query simply ignores
  // nothing.
  const PhysicsBody* ignoredBody = ignored.isNull() ? nullptr : bodies_.find(ignored);
  std::vector<NearbyCollider> found;
  for (const NearbyCollidersCallback::Found& near :
       NearbyCollidersCallback::find(bullet_->world(), query, rangeMetres, ignoredBody)) {
    // Bullet's threshold lets through pairs a few centimetres beyond it.
    if (near.distanceMetres > rangeMetres) continue;
    if (const PhysicsCollider* collider = PhysicsCollider::find(*near.object, near.childIndex))
      found.push_back({collider->id(), collider->userId(), collider->isTrigger(), toGlm(near.pointOnObject),
                       toGlm(near.pointOnQuery), near.distanceMetres});
  }
  // Nearest first, so a caller that wants only the closest collider can take the front.
  std::sort(found.begin(), found.end(),
            [](const NearbyCollider& a, const NearbyCollider& b) { return a.distanceMetres < b.distanceMetres; });
  return found;
}

std::optional<RaycastHit> PhysicsWorld::sphereCastStatic(glm::vec3 originMetres, glm::vec3 direction,
                                                         float radiusMetres, float maxDistanceMetres,
                                                         const std::function<bool(std::uint64_t)>& countsTrigger) const {
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  if (!isFinite(originMetres) || !isPositive(length) || !isPositive(radiusMetres) || !isPositive(maxDistanceMetres)) {
    refuse("sphereCastStatic", "needs a finite origin, a non-zero direction, a positive radius and distance");
    return std::nullopt;
  }
  const btVector3 from = toBullet(originMetres);
  const btVector3 to = from + toBullet(direction) * (maxDistanceMetres / length);
  const btSphereShape sphere(radiusMetres);
  // Stays empty when the caller passes no countsTrigger, and is handed to the sweep that way.
  std::function<bool(const btCollisionObject&)> counts;
  if (countsTrigger) {
    // Capturing by reference is enough because the sweep ends before this function returns. The
    // lambda translates Bullet's object into the user id the caller knows.
    counts = [&countsTrigger](const btCollisionObject& object) {
      const PhysicsCollider* collider = PhysicsCollider::find(object, -1);
      return collider && countsTrigger(collider->userId());
    };
  }
  StaticSweepCallback sweep(from, to, std::move(counts));
  bullet_->world().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                   btTransform(btQuaternion::getIdentity(), to), sweep);
  if (!sweep.hasHit() || !sweep.m_hitCollisionObject) return std::nullopt;
  // Child index -1 because the colliders of static bodies are collision objects of their own, not
  // children of a compound shape.
  const PhysicsCollider* collider = PhysicsCollider::find(*sweep.m_hitCollisionObject, -1);
  if (!collider) return std::nullopt;
  // The distance is how far the sphere's centre travels, not how far away the hit point is. A
  // sphere of radius 0.5 cast 20 m at a wall 10 m ahead stops at a fraction of about 0.475, which
  // gives 9.5 m, while the hit point lies on the wall.
  return RaycastHit{collider->id(), collider->userId(), toGlm(sweep.m_hitPointWorld),
                    toGlm(sweep.m_hitNormalWorld.normalized()), sweep.m_closestHitFraction * maxDistanceMetres};
}

// Logs the failure under the caller's operation name, so callers just return when they get null
// and must not log again.
PhysicsBody* PhysicsWorld::findBody(BodyId id, const char* operation) const {
  PhysicsBody* body = bodies_.find(id);
  if (!body) refuse(operation, "no such body");
  return body;
}

// Null means either an unknown or a static body, each with its own error line. A body returned
// from here has a rigid body, so callers may dereference rigidBody().
PhysicsBody* PhysicsWorld::findMovingBody(BodyId id, const char* operation) const {
  PhysicsBody* body = findBody(id, operation);
  if (body && !body->isMoving()) {
    refuse(operation, "the body is static");
    return nullptr;
  }
  return body;
}

btRigidBody* PhysicsWorld::dynamicBodyFor(BodyId id, glm::vec3 velocity, const char* operation) const {
  PhysicsBody* body = findMovingBody(id, operation);
  if (!body) return nullptr;
  // Kinematic bodies are refused because their velocity follows from moveKinematic instead of
  // being set directly.
  if (body->type() != BodyType::Dynamic || !isFinite(velocity)) {
    refuse(operation, "needs a dynamic body and a finite velocity");
    return nullptr;
  }
  return body->rigidBody();
}

PhysicsCollider* PhysicsWorld::findCollider(ColliderId id, const char* operation) const {
  PhysicsCollider* collider = colliders_.find(id);
  if (!collider) refuse(operation, "no such collider");
  return collider;
}

}  // namespace engine
