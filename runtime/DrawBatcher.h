#pragma once

#include "runtime/DrawItem.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// One instance as the scene shader reads it (per-instance vertex attributes).
struct InstanceData {
  glm::mat4 model{1.0f};
  // The normal matrix's columns in xyz; normalColumn[0].w is 1 for world-space texture mapping.
  glm::vec4 normalColumn[3]{};
  glm::vec4 linearColour{1.0f};     // base colour with rgb in linear light
  glm::vec4 material{0.0f};         // smoothness, emission, texture tiling x, y
};

// Items that one instanced draw call shows: same shape, texture and state.
struct DrawBatch {
  Primitive primitive = Primitive::Box;
  const TriangleMesh* mesh = nullptr;  // for Primitive::Mesh
  std::string texture;
  bool blended = false;
  // A mirroring model matrix turns the winding over, so front faces change side.
  bool mirrored = false;
  bool castsShadow = true;
  std::size_t firstInstance = 0;
  std::size_t instanceCount = 0;
};

// Groups a frame's draw items into batches: opaque batches first, sorted by
// state and each front to back (so hidden pixels are skipped early), then the
// blended items back to front, as blending needs.
class DrawBatcher {
 public:
  void build(const std::vector<DrawItem>& items, glm::vec3 cameraPositionMetres);

  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<InstanceData>& instances() const { return instances_; }

 private:
  struct Entry {
    const DrawItem* item;
    float distanceSquared;
    bool mirrored;
    bool blended;
  };

  void emit(const std::vector<Entry>& entries);

  std::vector<DrawBatch> batches_;
  std::vector<InstanceData> instances_;
  std::vector<Entry> opaque_;
  std::vector<Entry> blended_;
};

}  // namespace engine
