#pragma once

#include "runtime/render/FrameCamera.h"

#include <glm/glm.hpp>

namespace engine {

// Where the sun's shadow map lies for a frame.
struct ShadowFit {
  glm::mat4 lightViewProjection{1.0f};
  // Texels along a side of the map, the margin included.
  int mapSizePx = 0;
};

// Texels of margin on each side of the map, per `sizePx` texels of the map's
// core: the map moves in steps of this many texels.
inline constexpr int kShadowStepDivisor = 16;

// The sun's orthographic view of the shadowed part of the camera's view (the
// view up to `reachMetres`), for a map whose core is `sizePx` texels a side.
// The core covers a sphere round that slice of the view; its size does not
// change as the camera turns, and the map's texels lie on a fixed grid in the
// sun's space, so shadows keep their texels and do not shimmer. The map is
// wider than its core by a margin of whole texels and moves only in steps of
// that margin (along the sun too): while the camera stays within a step the
// matrix is bitwise the same, so a map of what stands still can be kept.
ShadowFit fitSunShadow(const FrameCamera& camera, glm::vec3 towardsSun, float aspect, float reachMetres, int sizePx);

}  // namespace engine
