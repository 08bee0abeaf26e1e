#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

enum class ColliderShapeType { Box, Sphere, Capsule, Mesh };

// A collision shape placed relative to its body. Scale is the caller's: it
// is applied by passing scaled sizes.
struct ColliderDef {
  ColliderShapeType shape = ColliderShapeType::Box;
  glm::vec3 boxHalfExtentsMetres{0.5f};
  float sphereRadiusMetres = 0.5f;
  float capsuleRadiusMetres = 0.5f;
  // End to end, caps included; the capsule's axis is the local Y axis.
  float capsuleHeightMetres = 2.0f;
  // A static triangle mesh (ground): three indices per triangle. Meshes
  // belong to static bodies and cannot be triggers.
  std::vector<glm::vec3> meshVerticesMetres;
  std::vector<std::uint32_t> meshIndices;

  glm::vec3 localPositionMetres{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};

  // A trigger reports overlaps and never pushes anything.
  bool isTrigger = false;
  // The caller's name for this collider, returned in every event about it.
  std::uint64_t userId = 0;
};

}  // namespace engine
