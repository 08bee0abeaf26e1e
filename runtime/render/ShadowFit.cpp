#include "runtime/render/ShadowFit.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Casters this far up the sun's path from the shadowed sphere (a tall
// building behind it) still shadow into it.
constexpr float kCastersBehindMetres = 100.0f;

}  // namespace

ShadowFit fitSunShadow(const FrameCamera& camera, glm::vec3 towardsSun, float aspect, float reach, int sizePx) {
  // A sphere round the shadowed slice of the view frustum.
  const float tanHalfFov = std::tan(glm::radians(std::clamp(camera.verticalFovDegrees, 1.0f, 179.0f)) * 0.5f);
  const float farHalfDiagonal = reach * tanHalfFov * std::sqrt(1.0f + aspect * aspect);
  const float centreDistance = std::min(reach, (reach + farHalfDiagonal * farHalfDiagonal / reach) * 0.5f);
  const float radius = std::sqrt((reach - centreDistance) * (reach - centreDistance) + farHalfDiagonal * farHalfDiagonal);
  const glm::vec3 forward = glm::normalize(camera.rotation) * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 centre = camera.positionMetres + forward * centreDistance;

  const glm::vec3 lightForward = -towardsSun;
  const glm::vec3 up = std::abs(lightForward.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::mat4 lightRotation = glm::lookAtLH(glm::vec3(0.0f), lightForward, up);
  const float texel = 2.0f * radius / static_cast<float>(sizePx);
  const int marginTexels = std::max(sizePx / kShadowStepDivisor, 1);
  const float step = texel * static_cast<float>(marginTexels);
  // The sphere's centre moved down to a whole step on each of the sun's axes:
  // the sphere stays within the core widened by one step on every side.
  glm::vec3 snapped = glm::vec3(lightRotation * glm::vec4(centre, 1.0f));
  snapped = glm::floor(snapped / step) * step;
  const glm::vec3 anchor = glm::vec3(glm::inverse(lightRotation) * glm::vec4(snapped, 1.0f));

  const float halfWidth = radius + step;
  const float behind = halfWidth + kCastersBehindMetres;
  const glm::mat4 lightView = glm::lookAtLH(anchor - lightForward * behind, anchor, up);
  return {glm::orthoLH_NO(-halfWidth, halfWidth, -halfWidth, halfWidth, 0.0f, behind + halfWidth) * lightView,
          sizePx + 2 * marginTexels};
}

}  // namespace engine
