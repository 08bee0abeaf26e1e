/*
 * Mirrors the scene's live rigid bodies, colliders and joints into the physics world, steps that
 * world, and carries the results back to transforms and behaviours. Components report a change
 * through changed(), which only queues an id; synchronise() works the queues off before the next
 * step or query, so both see the present scene. The maps bodies_, colliders_ and joints_ tie
 * component ids to physics ids, and each pass over them relies on entries having been cleared by
 * synchronise() first. Poses travel both ways: transforms are pushed in before the step and
 * simulated poses are written out after it, with the last written pose telling a script's move
 * from the simulation's own.
 */
#include "platform/bodies/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/bodies/Collider.h"
#include "platform/bodies/Collision.h"
#include "platform/bodies/FixedJoint.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

namespace engine {

namespace {

// A rigid body, collider or joint counts while its object is active and it is enabled.
bool isLive(const Component* c) { return c && c->isActiveAndEnabled(); }

// The dot product is taken without its sign because q and -q are the same rotation. Moves under
// 0.00001 count as none, which absorbs float noise.
bool samePose(const Vec3& p, const Quat& q, const Vec3& p2, const Quat& q2) {
  return glm::length(p - p2) < 1e-5f && std::abs(glm::dot(q, q2)) > 1.0f - 1e-6f;
}

// Bakes the object's world scale into the shape. The collider's centre offset is left out here;
// addCollider() works it out, as it depends on the owning body.
ColliderDef shapeOf(const Collider& collider) {
  ColliderDef def;
  const Vec3 scale = glm::abs(collider.transform().lossyScale());
  def.isTrigger = collider.isTrigger;
  def.userId = collider.id();
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    def.shape = ColliderShapeType::Box;
    // A size of 2 at scale 3 gives a half extent of 3. The floor of 0.005 keeps a flat box, with a
    // size of 0 on one axis, from having no thickness.
    def.boxHalfExtentsMetres = glm::max(glm::abs(box->size) * scale * 0.5f, Vec3(0.005f));
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    def.shape = ColliderShapeType::Sphere;
    // A sphere cannot be stretched, so the largest scale wins: radius 0.5 at scale (1, 2, 3)
    // becomes 1.5.
    def.sphereRadiusMetres = std::max(0.005f, sphere->radius * std::max({scale.x, scale.y, scale.z}));
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    def.shape = ColliderShapeType::Capsule;
    def.capsuleRadiusMetres = std::max(0.005f, capsule->radius * std::max(scale.x, scale.z));
    // The height includes both round ends, so it cannot be less than two radii. Radius 0.5 and
    // height 2 at scale (3, 1, 1) give radius 1.5 and height 3, which is a ball.
    def.capsuleHeightMetres = std::max(2.0f * def.capsuleRadiusMetres, capsule->height * scale.y);
  }
  return def;
}

// Calls the enabled behaviours on the collider's own object, then those on its rigid body's
// object. The second round is skipped when both are the same object, or each behaviour would hear
// the event twice.
template <class F>
void forEachListener(Collider& self, F&& call) {
  auto notify = [&](SceneObject& o) {
    for (Component* c : o.components()) {
      if (Behaviour* b = c->asBehaviour(); b && b->isActiveAndEnabled()) call(*b);
    }
  };
  notify(self.object());
  if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->object() != &self.object()) notify(rb->object());
}

// A trigger event goes to both sides, each told of the other's collider.
void tellBothSides(Collider* trigger, Collider* other, void (Behaviour::*callback)(Collider&)) {
  // Either side may be null when its component can no longer be found; then neither side is told.
  if (!trigger || !other) return;
  forEachListener(*trigger, [&](Behaviour& b) { (b.*callback)(*other); });
  forEachListener(*other, [&](Behaviour& b) { (b.*callback)(*trigger); });
}

}  // namespace

// Creates the system on first use, so callers need not set it up beforehand.
PhysicsSystem& PhysicsSystem::of(World& world) {
  if (auto* system = world.findSystem<PhysicsSystem>()) return *system;
  return world.addSystem<PhysicsSystem>(world);
}

void PhysicsSystem::fixedStep(World&, float dtSeconds) {
  // The order matters: new bodies must exist before their transforms are pushed, and poses are
  // written back before events go out, so that callbacks see objects where the step left them.
  synchronise();
  followTransforms();
  physics_.step(dtSeconds);
  writeBack();
  dispatch(physics_.takeEvents());
}

// Ids are kept rather than pointers: a component may be gone by the time the queue is worked off,
// and its lookup then just fails.
void PhysicsSystem::changed(const Rigidbody& body) { pendingBodies_.insert(body.id()); }
void PhysicsSystem::changed(const Collider& collider) { pendingColliders_.insert(collider.id()); }
void PhysicsSystem::changed(const FixedJoint& joint) { pendingJoints_.insert(joint.id()); }

void PhysicsSystem::synchronise() {
  if (pendingBodies_.empty() && pendingColliders_.empty() && pendingJoints_.empty()) return;
  // Requeueing comes first so that the other two passes see every collider whose owner may have
  // changed. Removal precedes adding because addPending() skips ids that still have an entry.
  requeueCollidersOfChangedBodies();
  removeStale();
  addPending();
}

BodyId PhysicsSystem::bodyOf(const Rigidbody& body) {
  // A body that went live since the last step gets its id here. One that is not live yields a null
  // id.
  synchronise();
  auto it = bodies_.find(body.id());
  return it == bodies_.end() ? BodyId{} : it->second.body;
}

std::vector<ColliderNearby> PhysicsSystem::collidersNear(const Collider& asking, Vec3 centre, Quat rotation,
                                                        Vec3 halfExtents, float rangeMetres) {
  synchronise();
  const Rigidbody* own = asking.attachedRigidbody();
  const auto ownState = own ? bodies_.find(own->id()) : bodies_.end();
  const BodyId ownBody = ownState == bodies_.end() ? BodyId{} : ownState->second.body;
  std::vector<ColliderNearby> found;
  for (const NearbyCollider& near : physics_.collidersNear(centre, rotation, halfExtents, rangeMetres, ownBody)) {
    // Hits come back as user ids, the component ids set in shapeOf(). One whose collider is not
    // found or not live is dropped.
    if (auto* collider = dynamic_cast<Collider*>(world_.findComponent(near.userId)); isLive(collider))
      found.push_back({collider, near.pointMetres, near.queryPointMetres, near.distanceMetres});
  }
  return found;
}

// Covers only the kinematic and frozen rotation settings; mass, gravity and damping are read in
// addBody(). A body not added yet needs nothing here, as addBody() reads these two as well.
void PhysicsSystem::applyBodySettings(const Rigidbody& rb) {
  auto it = bodies_.find(rb.id());
  if (it == bodies_.end()) return;
  physics_.setBodyType(it->second.body, rb.isKinematic() ? BodyType::Kinematic : BodyType::Dynamic);
  physics_.setRotationFrozen(it->second.body, rb.freezeRotation());
}

// A collider belongs to the nearest live rigid body up its parents, so a body
// that comes or goes moves the colliders it carries and those below it.
void PhysicsSystem::requeueCollidersOfChangedBodies() {
  for (const std::uint64_t id : pendingBodies_) {
    // Finds the colliders the body carries now, even when the body's component is gone. The lookup
    // below finds those it may take over, such as colliders that were static until this body came.
    for (const auto& [colliderId, state] : colliders_) {
      if (state.ownerId == id) pendingColliders_.insert(colliderId);
    }
    if (auto* rb = dynamic_cast<Rigidbody*>(world_.findComponent(id))) {
      for (Collider* c : rb->object().getComponentsInChildren<Collider>(true)) pendingColliders_.insert(c->id());
    }
  }
}

void PhysicsSystem::removeStale() {
  // Colliders go before bodies, so each is detached while the body it hangs on still exists.
  for (const std::uint64_t id : pendingColliders_) {
    auto it = colliders_.find(id);
    if (it == colliders_.end()) continue;
    auto* c = dynamic_cast<Collider*>(world_.findComponent(id));
    const Rigidbody* owner = isLive(c) ? c->attachedRigidbody() : nullptr;
    // 0 stands for no live owner. When body 7 is switched off with no other live body above, the
    // stored 7 no longer matches 0: the collider is removed here and addPending() builds it again
    // as static. A live collider with the same owner stays as it was built.
    const std::uint64_t ownerId = isLive(owner) ? owner->id() : 0;
    if (!isLive(c) || ownerId != it->second.ownerId) removeCollider(id);
  }
  for (const std::uint64_t id : pendingJoints_) {
    auto it = joints_.find(id);
    if (it == joints_.end() || isLive(world_.findComponent(id))) continue;
    physics_.removeJoint(it->second.joint);
    joints_.erase(it);
  }
  for (const std::uint64_t id : pendingBodies_) {
    if (bodies_.count(id) && !isLive(world_.findComponent(id))) removeBody(id);
  }
}

// Bullet drops the joints of a body it removes; they wait for their bodies again.
void PhysicsSystem::removeBody(std::uint64_t id) {
  // The entry must exist; removeStale() checks that before calling.
  auto it = bodies_.find(id);
  const BodyId body = it->second.body;
  for (auto joint = joints_.begin(); joint != joints_.end();) {
    if (joint->second.bodyA == body || joint->second.bodyB == body) {
      // removeStale() has finished walking pendingJoints_ by now, so this insert does not disturb
      // its loop, and addPending() tries the joint again in the same synchronise().
      pendingJoints_.insert(joint->first);
      joint = joints_.erase(joint);
    } else {
      ++joint;
    }
  }
  physics_.removeBody(body);
  bodies_.erase(it);
}

void PhysicsSystem::removeCollider(std::uint64_t id) {
  auto it = colliders_.find(id);
  if (it == colliders_.end()) return;
  if (!it->second.staticBody.isNull()) {
    physics_.removeBody(it->second.staticBody);
    // staticColliders_ points at entries of colliders_, so the pointer has to go before the entry
    // is erased below.
    std::erase(staticColliders_, &it->second);
  } else {
    physics_.removeCollider(it->second.collider);
  }
  colliders_.erase(it);
}

void PhysicsSystem::addPending() {
  // Bodies come first because colliders and joints look theirs up in bodies_. Each queue is
  // emptied before it is walked, so the loop runs over its own copy.
  for (const std::uint64_t id : std::exchange(pendingBodies_, {})) {
    auto* rb = dynamic_cast<Rigidbody*>(world_.findComponent(id));
    if (isLive(rb) && !bodies_.count(id)) addBody(*rb);
  }
  for (const std::uint64_t id : std::exchange(pendingColliders_, {})) {
    auto* c = dynamic_cast<Collider*>(world_.findComponent(id));
    if (isLive(c) && !colliders_.count(id)) addCollider(*c);
  }
  // Joints still lacking a body stay queued for the next synchronise(). Dead or broken ones are
  // dropped.
  std::set<std::uint64_t> waiting;
  for (const std::uint64_t id : std::exchange(pendingJoints_, {})) {
    auto* j = dynamic_cast<FixedJoint*>(world_.findComponent(id));
    if (!isLive(j) || j->isBroken() || joints_.count(id)) continue;
    if (!addJoint(*j)) waiting.insert(id);
  }
  pendingJoints_ = std::move(waiting);
}

void PhysicsSystem::addBody(Rigidbody& rb) {
  BodyDef def;
  def.type = rb.isKinematic() ? BodyType::Kinematic : BodyType::Dynamic;
  def.positionMetres = rb.transform().position();
  def.rotation = rb.transform().rotation();
  def.massKg = rb.massKg;
  def.gravityEnabled = rb.useGravity;
  def.rotationFrozen = rb.freezeRotation();
  def.linearDamping = rb.linearDamping;
  def.angularDamping = rb.angularDamping;
  const BodyId id = physics_.addBody(def);
  // The starting pose is stored as the last written one, so followTransforms() does not take it
  // for a script's move. The component pointer is used later without a lookup, so a body that goes
  // away must be reported through changed().
  if (!id.isNull()) bodies_[rb.id()] = {&rb, id, def.positionMetres, def.rotation};
}

// False while a body it holds is not in the physics world yet.
bool PhysicsSystem::addJoint(FixedJoint& joint) {
  auto* own = joint.object().getComponent<Rigidbody>();
  auto a = own ? bodies_.find(own->id()) : bodies_.end();
  if (a == bodies_.end()) return false;
  JointDef def;
  def.bodyA = a->second.body;
  // Without a connected body, bodyB stays null and the joint holds to the world.
  if (joint.connectedBody) {
    auto b = bodies_.find(joint.connectedBody->id());
    if (b == bodies_.end()) return false;
    def.bodyB = b->second.body;
  }
  def.breakForceNewtons = joint.breakForce;
  def.userId = joint.id();
  const JointId id = physics_.addJoint(def);
  if (!id.isNull()) joints_[joint.id()] = {id, def.bodyA, def.bodyB};
  // True even if the physics world refused the joint: it is not recorded, and it is not retried
  // until it is reported again.
  return true;
}

void PhysicsSystem::addCollider(Collider& collider) {
  ColliderDef def = shapeOf(collider);
  const Transform& t = collider.transform();
  // Scaled but not yet rotated: a centre of (0, 1, 0) at scale 2 lies 2 along the object's y axis.
  const Vec3 centre = collider.center * t.lossyScale();
  ColliderState state;
  state.component = &collider;
  Rigidbody* owner = collider.attachedRigidbody();
  auto body = owner && isLive(owner) ? bodies_.find(owner->id()) : bodies_.end();
  if (body != bodies_.end()) {
    const Transform& bt = owner->transform();
    const Quat inverse = glm::inverse(bt.rotation());
    // Takes the shape's world centre relative to the body and turns it into the body's frame. With
    // an unrotated body at (10, 0, 0), a collider at (10, 1, 0) and a centre of (0, 0.5, 0), the
    // result is (0, 1.5, 0).
    def.localPositionMetres = inverse * (t.position() + t.rotation() * centre - bt.position());
    def.localRotation = inverse * t.rotation();
    state.body = body->second.body;
    state.ownerId = owner->id();
  } else {
    // With no body to hang on, the collider gets a static body of its own at its transform, and
    // the centre becomes the offset within it.
    BodyDef staticDef;
    staticDef.type = BodyType::Static;
    staticDef.positionMetres = t.position();
    staticDef.rotation = t.rotation();
    state.staticBody = physics_.addBody(staticDef);
    state.body = state.staticBody;
    state.placedAt = t.localToWorldMatrix();
    state.placedMoveCount = t.moveCount();
    def.localPositionMetres = centre;
  }
  state.collider = physics_.addCollider(state.body, def);
  if (state.collider.isNull()) {
    // Without this, the static body just made would stay behind with no entry to remove it by.
    if (!state.staticBody.isNull()) physics_.removeBody(state.staticBody);
    return;
  }
  ColliderState& placed = colliders_[collider.id()] = state;
  // The pointer is to the stored entry, not the local copy, so colliders_ must keep its elements
  // in place as it grows.
  if (!placed.staticBody.isNull()) staticColliders_.push_back(&placed);
}

void PhysicsSystem::followTransforms() {
  for (ColliderState* placed : staticColliders_) {
    ColliderState& state = *placed;
    const Transform& t = state.component->transform();
    // Most static colliders never move: their matrix is not even looked at.
    if (t.moveCount() == state.placedMoveCount) continue;
    const Mat4 now = t.localToWorldMatrix();
    state.placedMoveCount = t.moveCount();
    // The move count can rise while the pose ends up the same, for example when a move is undone;
    // the physics world is then left alone.
    if (now == state.placedAt) continue;
    state.placedAt = now;
    physics_.setTransform(state.staticBody, t.position(), t.rotation());
  }
  for (auto& [id, state] : bodies_) {
    Rigidbody* rb = state.component;
    const Vec3 p = rb->transform().position();
    const Quat q = rb->transform().rotation();
    // A kinematic body follows its transform on every step. A dynamic one is only placed when its
    // transform differs from what writeBack() left there; pushing it each time would override the
    // simulation with the scene's pose.
    if (rb->isKinematic()) {
      physics_.moveKinematic(state.body, p, q);
    } else if (!samePose(p, q, state.writtenPosition, state.writtenRotation)) {
      physics_.setTransform(state.body, p, q);  // a script moved it
    }
  }
}

void PhysicsSystem::writeBack() {
  for (auto& [id, state] : bodies_) {
    Rigidbody* rb = state.component;
    // Here the transform leads, so there is nothing to write back. The stored pose goes stale
    // meanwhile, and a body that moved and then turns dynamic is placed at its transform once.
    if (rb->isKinematic()) continue;
    state.writtenPosition = physics_.position(state.body);
    state.writtenRotation = physics_.rotation(state.body);
    rb->transform().setPosition(state.writtenPosition);
    rb->transform().setRotation(state.writtenRotation);
    // Read back what the transform holds, so float round trips through a
    // parent chain do not look like a script's move next step.
    state.writtenPosition = rb->transform().position();
    state.writtenRotation = rb->transform().rotation();
  }
}

void PhysicsSystem::dispatch(const std::vector<PhysicsEvent>& events) {
  // Looked up anew for each event, since a callback for an earlier one may have removed the
  // component.
  auto collider = [&](std::uint64_t id) { return dynamic_cast<Collider*>(world_.findComponent(id)); };
  for (const auto& event : events) {
    if (const auto* e = std::get_if<TriggerEnter>(&event)) {
      tellBothSides(collider(e->triggerUserId), collider(e->otherUserId), &Behaviour::onTriggerEnter);
    } else if (const auto* x = std::get_if<TriggerExit>(&event)) {
      tellBothSides(collider(x->triggerUserId), collider(x->otherUserId), &Behaviour::onTriggerExit);
    } else if (const auto* c = std::get_if<CollisionBegin>(&event)) {
      Collider* a = collider(c->userIdA);
      Collider* b = collider(c->userIdB);
      if (!a || !b) continue;
      const Collision seenByA{b, b->attachedRigidbody(), c->pointMetres, c->relativeVelocityMetresPerSecond};
      // Each side is handed the other's collider and body, with the velocity's sign flipped: (0,
      // 0, 5) for A is (0, 0, -5) for B.
      const Collision seenByB{a, a->attachedRigidbody(), c->pointMetres, -c->relativeVelocityMetresPerSecond};
      forEachListener(*a, [&](Behaviour& l) { l.onCollisionEnter(seenByA); });
      forEachListener(*b, [&](Behaviour& l) { l.onCollisionEnter(seenByB); });
    } else if (const auto* j = std::get_if<JointBreak>(&event)) {
      auto* joint = dynamic_cast<FixedJoint*>(world_.findComponent(j->userId));
      if (!joint) continue;
      // Set before the callbacks, so they already see isBroken() as true, and addPending() will
      // not build the joint again.
      joint->broken_ = true;
      joints_.erase(joint->id());
      for (Component* comp : joint->object().components()) {
        if (Behaviour* b = comp->asBehaviour(); b && b->isActiveAndEnabled()) b->onJointBreak(j->forceNewtons);
      }
    }
  }
}

}  // namespace engine
