#include "platform/render/Camera.h"

#include "platform/core/Registration.h"

namespace engine {
namespace {
using Reg = Registration<Camera>;
}  // namespace

void Camera::registerType() {
  Reg("Camera", {Reg::field("fieldOfView", &Camera::fieldOfViewDegrees),
                                  Reg::field("nearClip", &Camera::nearClip), Reg::field("farClip", &Camera::farClip),
                                  Reg::field("depth", &Camera::depth), Reg::field("clearColour", &Camera::clearColour)});
}

}  // namespace engine
