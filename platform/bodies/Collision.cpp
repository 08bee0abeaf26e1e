/*
 * Reaches the other side's object through `collider`, which must be set.
 */
#include "platform/bodies/Collision.h"

#include "platform/bodies/Collider.h"
#include "platform/core/SceneObject.h"

namespace engine {

SceneObject& Collision::object() const { return collider->object(); }

}  // namespace engine
