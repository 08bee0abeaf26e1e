#include "platform/bodies/Collider.h"

#include "platform/bodies/PhysicsSystem.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace engine {

namespace {
template <class T>
std::vector<FieldInfo> withColliderFields(std::vector<FieldInfo> own) {
  own.push_back(Registration<T>::field("isTrigger", &Collider::isTrigger));
  own.push_back(Registration<T>::field("center", &Collider::center));
  return own;
}

const Registration<BoxCollider> box("BoxCollider",
                                    withColliderFields<BoxCollider>({Registration<BoxCollider>::field("size", &BoxCollider::size)}));
const Registration<SphereCollider> sphere(
    "SphereCollider", withColliderFields<SphereCollider>({Registration<SphereCollider>::field("radius", &SphereCollider::radius)}));
const Registration<CapsuleCollider> capsule(
    "CapsuleCollider",
    withColliderFields<CapsuleCollider>({Registration<CapsuleCollider>::field("radius", &CapsuleCollider::radius),
                                         Registration<CapsuleCollider>::field("height", &CapsuleCollider::height)}));
}  // namespace

Rigidbody* Collider::attachedRigidbody() const { return object().getComponentInParent<Rigidbody>(); }

void Collider::onLiveChanged(bool) { PhysicsSystem::of(world()).changed(*this); }

}  // namespace engine
