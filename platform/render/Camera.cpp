/*
 * Projects world points to window pixels and reports each change of a camera's live state to the
 * world's LiveCameras, which the lookup of the rendering camera then reads.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/LiveCameras.h"

namespace engine {
namespace {
using Reg = Registration<Camera>;
}  // namespace

void Camera::registerType() {
  Reg("Camera", {Reg::field("fieldOfView", &Camera::fieldOfViewDegrees),
                                  Reg::field("nearClip", &Camera::nearClip), Reg::field("farClip", &Camera::farClip),
                                  Reg::field("depth", &Camera::depth), Reg::field("clearColour", &Camera::clearColour)});
}

// With a 60 degree field of view halfHeight is about 0.577, so a point 10 m ahead and 5.77 m up
// has ndc.y 1 and lands on the top edge, y = 0.
Vec3 Camera::worldToScreenPoint(const Vec3& worldPoint, const Vec2& screenSizePx) const {
  const Vec3 view = glm::inverse(transform().rotation()) * (worldPoint - transform().position());
  const float aspect = screenSizePx.x / std::max(screenSizePx.y, 1.0f);
  const float halfHeight = std::tan(glm::radians(std::clamp(fieldOfViewDegrees, 1.0f, 179.0f)) * 0.5f);
  // The size of the depth, not its sign: a point behind keeps its side.
  const float depth = std::max(std::abs(view.z), 1e-6f);
  const Vec2 ndc{view.x / (depth * halfHeight * aspect), view.y / (depth * halfHeight)};
  return {(ndc.x + 1.0f) * 0.5f * screenSizePx.x, (1.0f - ndc.y) * 0.5f * screenSizePx.y, view.z};
}

void Camera::onLiveChanged(bool live) { LiveCameras::of(world()).changed(*this, live); }

// A const world cannot have the system added, so a world without one simply has no rendering
// camera.
const Camera* Camera::rendering(const World& world) {
  const LiveCameras* cameras = world.findSystem<LiveCameras>();
  return cameras ? cameras->rendering(world) : nullptr;
}

}  // namespace engine
