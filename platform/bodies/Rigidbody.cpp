/*
 * Carries a component's settings and velocity calls over to its body in the physics world. No body
 * id is kept here, so each velocity call asks PhysicsSystem for it again, and setters store the
 * new value before having the system apply it.
 */
#include "platform/bodies/Rigidbody.h"

#include "platform/bodies/PhysicsSystem.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace engine {

// Kinematic and frozen rotation are set through their setters in code, but
// are plain settings in a scene file.
struct RigidbodyFields {
  // Loading writes straight into these members and bypasses the setters, so it does not call
  // applyBodySettings.
  static std::vector<FieldInfo> all() {
    using Reg = Registration<Rigidbody>;
    return {Reg::field("mass", &Rigidbody::massKg), Reg::field("useGravity", &Rigidbody::useGravity),
            Reg::field("linearDamping", &Rigidbody::linearDamping),
            Reg::field("angularDamping", &Rigidbody::angularDamping),
            Reg::field("isKinematic", &Rigidbody::kinematic_),
            Reg::field("freezeRotation", &Rigidbody::freezeRotation_)};
  }
};

// A cut-scene takes the vehicle out of the physics' hands and gives it back.
void Rigidbody::registerType() {
  Registration<Rigidbody>("Rigidbody", RigidbodyFields::all(),
                          {Registration<Rigidbody>::method("setKinematic", &Rigidbody::setKinematic)});
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  // The system is handed only the component, so kinematic_ must already hold the new value here.
  PhysicsSystem::of(world()).applyBodySettings(*this);
}

void Rigidbody::setFreezeRotation(bool freeze) {
  if (freezeRotation_ == freeze) return;
  freezeRotation_ = freeze;
  PhysicsSystem::of(world()).applyBodySettings(*this);
}

Vec3 Rigidbody::velocity() const {
  auto& system = PhysicsSystem::of(world());
  const BodyId body = system.bodyOf(*this);
  // Without a body the answer is zero rather than an error.
  return body.isNull() ? Vec3(0.0f) : system.physics().linearVelocity(body);
}

void Rigidbody::setVelocity(const Vec3& metresPerSecond) {
  auto& system = PhysicsSystem::of(world());
  const BodyId body = system.bodyOf(*this);
  // With no body, or a kinematic one, the request is dropped and not kept for later.
  if (!body.isNull() && !kinematic_) system.physics().setLinearVelocity(body, metresPerSecond);
}

Vec3 Rigidbody::angularVelocity() const {
  auto& system = PhysicsSystem::of(world());
  const BodyId body = system.bodyOf(*this);
  return body.isNull() ? Vec3(0.0f) : system.physics().angularVelocity(body);
}

// The flag is not passed on: going live and going dead queue the same request.
void Rigidbody::onLiveChanged(bool) { PhysicsSystem::of(world()).changed(*this); }

}  // namespace engine
