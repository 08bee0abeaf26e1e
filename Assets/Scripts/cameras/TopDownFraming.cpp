#include "Assets/Scripts/cameras/TopDownFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/math/EulerAngles.h"

namespace {
constexpr float kLeastPx = 1.0f;
}

TopDownFraming TopDownFraming::frame(const engine::Vec3& a, const engine::Vec3& b, float headingDegrees,
                                     float verticalFovDegrees, const engine::Vec2& screenPx,
                                     const engine::ScreenRect& areaPx, float marginMetres, float minHeightMetres) {
  TopDownFraming framing;
  // Pitched a quarter turn down, the camera's up is the heading's forward.
  framing.rotation = engine::EulerAngles::toRotation({90.0f, headingDegrees, 0.0f});
  const engine::Vec3 across = framing.rotation * engine::kWorldRight;
  const engine::Vec3 along = engine::EulerAngles::angleAxis(headingDegrees, engine::kWorldUp) * engine::kWorldForward;
  const engine::Vec3 gap = b - a;
  const float halfAcross = std::abs(glm::dot(gap, across)) * 0.5f + marginMetres;
  const float halfAlong = std::abs(glm::dot(gap, along)) * 0.5f + marginMetres;

  // Ground metres per metre of height from the picture's centre to its top
  // edge and to its right edge.
  const float tanHalf = std::tan(glm::radians(std::clamp(verticalFovDegrees, 1.0f, 179.0f)) * 0.5f);
  const float width = std::max(screenPx.x, kLeastPx);
  const float height = std::max(screenPx.y, kLeastPx);
  const float tanHalfAcross = tanHalf * width / height;
  // The area as shares of the picture's half-extents, from its centre:
  // right and up positive.
  const float right0 = 2.0f * areaPx.x / width - 1.0f;
  const float right1 = 2.0f * (areaPx.x + std::max(areaPx.width, kLeastPx)) / width - 1.0f;
  const float up0 = 1.0f - 2.0f * (areaPx.y + std::max(areaPx.height, kLeastPx)) / height;
  const float up1 = 1.0f - 2.0f * areaPx.y / height;

  framing.heightMetres = std::max({2.0f * halfAlong / ((up1 - up0) * tanHalf),
                                   2.0f * halfAcross / ((right1 - right0) * tanHalfAcross), minHeightMetres});
  // The camera moves off the pair's middle so that the middle lies at the area's centre.
  const float rightOfCentre = (right0 + right1) * 0.5f * tanHalfAcross * framing.heightMetres;
  const float upOfCentre = (up0 + up1) * 0.5f * tanHalf * framing.heightMetres;
  const engine::Vec3 middle = (a + b) * 0.5f - across * rightOfCentre - along * upOfCentre;
  framing.position = {middle.x, std::max(a.y, b.y) + framing.heightMetres, middle.z};
  return framing;
}
