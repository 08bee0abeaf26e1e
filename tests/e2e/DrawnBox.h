#pragma once

#include <glm/gtc/matrix_transform.hpp>

#include <optional>

#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace e2e {

// The box a renderer draws, as the matrix that maps the unit box
// (-0.5..0.5 on each axis) onto it in world space: a primitive's own
// transform, or a placed model's bounds. Nothing for a model's node (its
// model's bounds cover it) or a model not placed yet (its object not live).
inline std::optional<engine::Mat4> drawnBox(const engine::MeshRenderer& renderer) {
  if (renderer.nodeMesh()) return std::nullopt;
  const engine::Mat4 toWorld = renderer.transform().localToWorldMatrix();
  if (renderer.model.empty()) return toWorld;
  const engine::ModelBounds bounds = renderer.modelBounds();
  if (bounds.empty()) return std::nullopt;
  return glm::scale(glm::translate(toWorld, bounds.centre()), glm::max(bounds.size(), engine::Vec3(1e-4f)));
}

// The world corner `i` (0..7) of a drawn box.
inline engine::Vec3 corner(const engine::Mat4& box, int i) {
  const engine::Vec3 unit((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
  return engine::Vec3(box * engine::Vec4(unit, 1.0f));
}

}  // namespace e2e
