#pragma once

#include "platform/core/SceneObject.h"

// Shows or hides a scene object that a scene may leave out (a panel, a
// camera, a button): one that is not there is skipped without a message.
inline void setActiveIfPresent(engine::SceneObject* object, bool active) {
  if (object) object->setActive(active);
}
