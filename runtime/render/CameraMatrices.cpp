/*
 * Turns a camera into view and projection matrices and a pixel viewport, and combines all three to
 * cast a ray back from a window point. The ray must use the same matrices as drawing for a tap to
 * hit what is seen there.
 */
#include "runtime/render/CameraMatrices.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

glm::mat4 viewMatrix(const FrameCamera& camera) {
  // A quaternion that is not unit length would bring scale into the matrix.
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.0f), camera.positionMetres) * glm::mat4_cast(glm::normalize(camera.rotation));
  return glm::inverse(cameraToWorld);
}

glm::mat4 projectionMatrix(const FrameCamera& camera, float aspect) {
  const float nearClip = std::max(camera.nearClipMetres, 1e-4f);
  // Keeps the depth range from collapsing: near 0.3 with far 0 gives far 0.3003.
  const float farClip = std::max(camera.farClipMetres, nearClip * 1.001f);
  const float fov = std::clamp(camera.verticalFovDegrees, 1.0f, 179.0f);
  return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-4f), nearClip, farClip);
}

glm::ivec4 viewportPixels(const FrameCamera& camera, glm::ivec2 targetSizePx) {
  const ViewportRect& v = camera.viewport;
  const auto pixel = [](float fraction, int size) {
    return static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(size)));
  };
  const int x0 = pixel(v.x, targetSizePx.x);
  const int y0 = pixel(v.y, targetSizePx.y);
  // Edges are rounded, not widths, so neighbours share a border: halves of 101 pixels become 0 to
  // 51 and 51 to 101.
  const int x1 = pixel(v.x + v.width, targetSizePx.x);
  const int y1 = pixel(v.y + v.height, targetSizePx.y);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Ray screenPointToRay(const FrameCamera& camera, glm::vec2 pointPx, glm::ivec2 windowSizePx) {
  const glm::ivec4 viewport = viewportPixels(camera, windowSizePx);
  const float width = static_cast<float>(std::max(viewport.z, 1));
  const float height = static_cast<float>(std::max(viewport.w, 1));
  // Window y runs down and viewport y runs up: y 100 in a 600 high window is 500.
  const float fromBottom = static_cast<float>(windowSizePx.y) - pointPx.y;
  const glm::vec2 ndc{(pointPx.x - static_cast<float>(viewport.x)) / width * 2.0f - 1.0f,
                      (fromBottom - static_cast<float>(viewport.y)) / height * 2.0f - 1.0f};
  const glm::mat4 clipToWorld = glm::inverse(projectionMatrix(camera, width / height) * viewMatrix(camera));
  // Depths -1 and 1 are the near and far planes under the projection's NO convention. The ray
  // therefore starts on the near plane, not at the camera.
  glm::vec4 nearPoint = clipToWorld * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = clipToWorld * glm::vec4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

}  // namespace engine
