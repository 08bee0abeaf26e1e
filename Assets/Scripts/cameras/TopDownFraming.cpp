#include "Assets/Scripts/cameras/TopDownFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/math/EulerAngles.h"

TopDownFraming TopDownFraming::frame(const engine::Vec3& a, const engine::Vec3& b, float headingDegrees,
                                     float verticalFovDegrees, float aspect, float marginMetres,
                                     float minHeightMetres, float reservedTopFraction) {
  TopDownFraming framing;
  // Pitched a quarter turn down, the camera's up is the heading's forward.
  framing.rotation = engine::EulerAngles::toRotation({90.0f, headingDegrees, 0.0f});
  const engine::Vec3 across = framing.rotation * engine::kWorldRight;
  const engine::Vec3 along = engine::EulerAngles::angleAxis(headingDegrees, engine::kWorldUp) * engine::kWorldForward;
  const engine::Vec3 gap = b - a;
  const float halfAcross = std::abs(glm::dot(gap, across)) * 0.5f + marginMetres;
  const float halfAlong = std::abs(glm::dot(gap, along)) * 0.5f + marginMetres;
  const float tanHalf = std::tan(glm::radians(std::clamp(verticalFovDegrees, 1.0f, 179.0f)) * 0.5f);
  // The part of the picture in use runs from its bottom to below the reserved top.
  const float usable = 1.0f - std::clamp(reservedTopFraction, 0.0f, 0.9f);
  const float height =
      std::max({halfAlong / (tanHalf * usable), halfAcross / (tanHalf * std::max(aspect, 1e-3f)), minHeightMetres});
  // Moving the camera ahead by the reserved share lowers the pair into that part.
  const float ahead = height * tanHalf * (1.0f - usable);
  const engine::Vec3 middle = (a + b) * 0.5f + along * ahead;
  framing.position = {middle.x, std::max(a.y, b.y) + height, middle.z};
  return framing;
}
