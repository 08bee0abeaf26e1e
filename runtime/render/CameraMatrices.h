#pragma once

#include "runtime/render/FrameCamera.h"

#include <glm/glm.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// World to view space; view space keeps the world's handedness: x right,
// y up, z forward along the camera's look direction.
glm::mat4 viewMatrix(const FrameCamera& camera);

// View space to clip space for a viewport of this width / height.
glm::mat4 projectionMatrix(const FrameCamera& camera, float aspect);

// The camera's viewport in pixels of a target of this size: x, y from the
// bottom-left, width, height.
glm::ivec4 viewportPixels(const FrameCamera& camera, glm::ivec2 targetSizePx);

// The ray from the camera through a point given in window coordinates
// (from the top-left), as a tap on the screen picks a place in the world.
Ray screenPointToRay(const FrameCamera& camera, glm::vec2 pointPx, glm::ivec2 windowSizePx);

}  // namespace engine
