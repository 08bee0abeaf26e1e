/*
 * Filters the bodies entering a trigger by tag and by earlier entries, then runs the bindings.
 */
#include "platform/bindings/TriggerBinding.h"

#include "platform/bodies/Collider.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace engine {

namespace {
using Reg = Registration<TriggerBinding>;
}  // namespace

void TriggerBinding::registerType() {
  Reg("TriggerBinding", {Reg::field("otherTag", &TriggerBinding::otherTag),
                                          Reg::field("once", &TriggerBinding::once),
                                          Reg::field("onEnter", &TriggerBinding::onEnter)});
}

void TriggerBinding::onTriggerEnter(Collider& other) {
  if (!otherTag.empty() && !other.object().compareTag(otherTag)) return;
  // Tested after the tag, so a body with another tag does not use up the single entry.
  if (once && fired_) return;
  // Set before the bindings run, so an entry they cause cannot run them again when `once` is set.
  fired_ = true;
  runBindings(world(), onEnter);
}

}  // namespace engine
