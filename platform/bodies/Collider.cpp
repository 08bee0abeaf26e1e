/*
 * Registers the three collider shapes and reports their live changes to the physics system. No
 * shape is built here: the system reads size, centre and owner from the collider when it next
 * synchronises.
 */
#include "platform/bodies/Collider.h"

#include "platform/bodies/PhysicsSystem.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace engine {

namespace {
// Adds the fields of the Collider base after the shape's own. T is the concrete type, since each
// registration belongs to one type.
template <class T>
std::vector<FieldInfo> withColliderFields(std::vector<FieldInfo> own) {
  own.push_back(Registration<T>::field("isTrigger", &Collider::isTrigger));
  own.push_back(Registration<T>::field("center", &Collider::center));
  return own;
}

}  // namespace

void BoxCollider::registerType() {
  Registration<BoxCollider>("BoxCollider",
                            withColliderFields<BoxCollider>({Registration<BoxCollider>::field("size", &BoxCollider::size)}));
}

void SphereCollider::registerType() {
  Registration<SphereCollider>(
      "SphereCollider", withColliderFields<SphereCollider>({Registration<SphereCollider>::field("radius", &SphereCollider::radius)}));
}

void CapsuleCollider::registerType() {
  Registration<CapsuleCollider>(
      "CapsuleCollider",
      withColliderFields<CapsuleCollider>({Registration<CapsuleCollider>::field("radius", &CapsuleCollider::radius),
                                           Registration<CapsuleCollider>::field("height", &CapsuleCollider::height)}));
}

Rigidbody* Collider::attachedRigidbody() const { return object().getComponentInParent<Rigidbody>(); }

// Going live and going dead are reported alike, because the system checks the current state
// itself.
void Collider::onLiveChanged(bool) { PhysicsSystem::of(world()).changed(*this); }

}  // namespace engine
