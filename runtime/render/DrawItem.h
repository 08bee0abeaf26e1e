#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Shapes centred on the origin: the box and the sphere span -0.5..0.5 on every
// axis; the cylinder and the capsule are 1 wide and 2 tall (y); the plane is
// 10 x 10 metres in x/z and faces +y (seen from below it is not drawn).
enum class Primitive { Box, Cylinder, Sphere, Capsule, Plane, Mesh };

// A caller-made mesh. Triangles are front-facing when their corners run
// clockwise seen from outside (the game's winding). Texture coordinates are optional.
struct TriangleMesh {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;
  // Both empty, or one entry per position: the linear colour and the material
  // (as InstanceData holds them) of each vertex, used instead of the item's
  // own, so that one mesh can hold parts of several materials.
  std::vector<glm::vec4> vertexColours;
  std::vector<glm::vec4> vertexMaterials;
};

enum class TextureMapping {
  MeshUv,      // the mesh's own coordinates, times textureTiling
  WorldSpace,  // projected along the surface's main axis, textureTiling repeats per metre
};

// Materials smoother than this get the sun's highlight; the rest are matte.
inline constexpr float kGlossySmoothness = 0.25f;

struct SurfaceMaterial {
  // sRGB, 0..1; alpha below 1 draws the item blended, after the opaque ones.
  glm::vec4 baseColour{1.0f, 1.0f, 1.0f, 1.0f};
  // Empty: no texture. Otherwise a built-in name ("asphalt", "grass",
  // "parking_lines", "checker", "concrete", "kerb") or a PNG file path.
  std::string texture;
  glm::vec2 textureTiling{1.0f, 1.0f};
  TextureMapping mapping = TextureMapping::MeshUv;
  // 0: matte, 1: a tight bright highlight (none up to kGlossySmoothness).
  float smoothness = 0.2f;
  // Adds the base colour unlit (lamps, brake lights).
  float emission = 0.0f;
  // Drawn blended whatever the base colour's alpha: the texture's own
  // transparency shows (paint on a surface).
  bool blended = false;
  bool operator==(const SurfaceMaterial&) const = default;
};

struct DrawItem {
  Primitive primitive = Primitive::Box;
  // Used when primitive is Mesh. The renderer uploads each mesh once and
  // keeps it while the caller holds the pointer.
  std::shared_ptr<const TriangleMesh> mesh;
  glm::mat4 model{1.0f};
  SurfaceMaterial material;
  bool castsShadow = true;
  // Names the scene part that made the item, the same each frame while the
  // part lives, so the renderer can tell what stays unchanged between
  // frames; 0 for an item that is not to be recognised again.
  std::uint64_t source = 0;
  // The item moves, or moved a moment ago. The shadows of the items that
  // stand still are kept from frame to frame and drawn again only when one
  // of them (or the sun's view) changes; a moving item's shadow is drawn
  // every frame. Either way the shadow is right: this only says which costs less.
  bool moving = false;
  bool operator==(const DrawItem&) const = default;
};

}  // namespace engine
