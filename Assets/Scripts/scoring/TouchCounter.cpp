/*
 * Turns kerb triggers and solid collisions into one shared count of touches. Both callbacks sort
 * out what is no bump and pass the rest to count(), which drops it while the car is held or too
 * soon after the last counted touch, and otherwise raises hitCount in GameConstants.
 */
#include "Assets/Scripts/scoring/TouchCounter.h"

#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/Collision.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {
using Reg = engine::Registration<TouchCounter>;
}  // namespace

void TouchCounter::registerType() {
  Reg("TouchCounter",
      {Reg::field("settleSeconds", &TouchCounter::settleSeconds), Reg::field("underbodyMetres", &TouchCounter::underbodyMetres)},
      {});
}

void TouchCounter::onTriggerEnter(engine::Collider& other) {
  if (other.object().compareTag(kKerbTag)) count("kerb");
}

void TouchCounter::onCollisionEnter(const engine::Collision& collision) {
  if (collision.collider && collision.collider->isTrigger) return;
  if (underneath(collision)) return;
  count(collision.object().name());
}

bool TouchCounter::held() const {
  const auto* body = object().getComponentInParent<engine::Rigidbody>();
  return body && body->isKinematic();
}

bool TouchCounter::underneath(const engine::Collision& collision) const {
  const auto* box = object().getComponent<engine::BoxCollider>();
  // In the car's own space: a box centred at 0.7 and 1.0 high has its bottom at 0.2, so with the
  // default 0.1 contacts below 0.3 are ignored.
  const float bottom = box ? box->center.y - box->size.y * 0.5f : 0.0f;
  const engine::Vec3 local = transform().inverseTransformPoint(collision.contactPoint);
  return local.y < bottom + underbodyMetres;
}

void TouchCounter::count(const std::string& what) {
  if (held()) return;
  const double now = world().time().scaledSeconds;
  // A dropped bump does not restart the wait: of bumps at 0, 0.4 and 0.8 s, with 0.5 s to settle,
  // the first and third count.
  if (now - lastTouchSeconds_ < settleSeconds) return;
  lastTouchSeconds_ = now;
  ++GameConstants::of(world()).hitCount;
  engine::Log::shared().info("Touch: " + what);
}
