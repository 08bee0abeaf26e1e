/*
 * Answers a component's questions through its owning object and passes changes of the enabled flag
 * on to the world.
 */
#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"
#include "platform/types/TypeInfo.h"
#include "platform/core/World.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const { return object_->world(); }

std::string Component::typeName() const { return type_ ? type_->name() : std::string("?"); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before the component is attached there is no world to tell, so only the flag is kept.
  if (object_) object_->world().refreshLive(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_->activeInHierarchy() && !object_->isBeingDestroyed();
}

}  // namespace engine
