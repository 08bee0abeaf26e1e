#pragma once

#include "runtime/render/DrawItem.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One instance as the scene shader reads it (per-instance vertex attributes),
// kept small: a software renderer fetches every attribute for every vertex.
struct InstanceData {
  glm::vec4 modelRows[3]{};  // the model matrix's top three rows (an affine transform)
  glm::vec4 linearColour{1.0f};  // base colour with rgb in linear light
  glm::vec4 material{0.0f};      // smoothness, emission, texture tiling x, y
  // xyz: 1 / scale² along each local axis. The model matrix applied to a
  // normal times this gives the right direction under non-uniform scale
  // (exact for rotation and scale; a sheared matrix is close, not exact).
  // w: unused.
  glm::vec4 normalScale{1.0f};
};

// Items that one instanced draw call shows: same shape, texture and state,
// and the same shading work per pixel (texture mapping, highlight or none).
struct DrawBatch {
  Primitive primitive = Primitive::Box;
  const TriangleMesh* mesh = nullptr;  // for Primitive::Mesh
  std::string texture;
  TextureMapping mapping = TextureMapping::MeshUv;  // of the texture, when there is one
  bool glossy = false;  // smoothness above kGlossySmoothness
  bool blended = false;
  // A mirroring model matrix turns the winding over, so front faces change side.
  bool mirrored = false;
  std::size_t firstInstance = 0;
  std::size_t instanceCount = 0;
};

// Groups a frame's draw items into batches: opaque batches first, each front
// to back and the batches by their nearest item, then the blended items back
// to front, as blending needs. Opaque items go by their far extent (centre distance plus
// radius), so the near small things come first and a big ground slab last:
// the pixels they hide are then never shaded, which a software renderer feels most.
class DrawBatcher {
 public:
  // `bounds` gives an item's bounding sphere in the world (centre, radius),
  // or nothing to leave the item out (culled, or not a shadow caster).
  using BoundsFunction = std::function<std::optional<glm::vec4>(const DrawItem&)>;

  void build(const std::vector<DrawItem>& items, glm::vec3 cameraPositionMetres, const BoundsFunction& bounds);
  void build(const std::vector<const DrawItem*>& items, glm::vec3 cameraPositionMetres, const BoundsFunction& bounds);

  // The instance data the scene shader gets for `item`.
  static InstanceData instanceFor(const DrawItem& item);

  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<InstanceData>& instances() const { return instances_; }

 private:
  struct Entry {
    const DrawItem* item;
    float order;  // ascending draw order within a state
    bool mirrored;
    bool blended;
  };

  // Puts the runs of one state (each near to far) in the order of their first entries.
  void orderStatesByNearest(std::vector<Entry>& entries);
  void emit(const std::vector<Entry>& entries);

  std::vector<DrawBatch> batches_;
  std::vector<InstanceData> instances_;
  std::vector<Entry> opaque_;
  std::vector<Entry> blended_;
  std::vector<Entry> reordered_;
};

}  // namespace engine
