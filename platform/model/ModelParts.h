#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

// One drawable piece of a mesh: triangles of one material, in the game's
// coordinates and winding (clockwise seen from outside).
struct ModelPart {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;
  int material = -1;  // index into Model::materials, -1: the default look
};

struct ModelMesh {
  std::string name;
  // Shared so that a drawing layer can key its uploaded copies on them.
  std::vector<std::shared_ptr<const ModelPart>> parts;
};

struct ModelMaterial {
  std::string name;
  Vec4 baseColour{1.0f};  // sRGB, 0..1
  // File path of the base colour texture (a PNG beside the model), or empty.
  std::string baseColourTexture;
  bool emissive = false;
};

struct ModelNode {
  std::string name;
  int parent = -1;
  std::vector<int> children;
  Vec3 position{0.0f};
  Quat rotation = kIdentityRotation;
  Vec3 scale{1.0f};
  int mesh = -1;  // index into Model::meshes, -1: none
};

// An axis-aligned box; empty while min > max.
struct ModelBounds {
  Vec3 min{1e30f};
  Vec3 max{-1e30f};
  bool empty() const { return min.x > max.x; }
  Vec3 centre() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

}  // namespace engine
