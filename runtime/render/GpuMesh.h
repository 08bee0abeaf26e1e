#pragma once

#include "runtime/render/DrawItem.h"

#include "runtime/gl/Gl.h"

#include <cstddef>

namespace engine {

// A mesh in GPU buffers, drawn instanced with per-instance data (InstanceData)
// read from a shared instance buffer; a mesh with colours and materials of its
// own (TriangleMesh::vertexColours) takes those from its vertices instead.
// Needs a current OpenGL context; the
// mesh must have passed meshProblem().
class GpuMesh {
 public:
  explicit GpuMesh(const TriangleMesh& mesh);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Draws `count` instances whose data starts `firstInstance` entries into `instanceBuffer`.
  void drawInstanced(GLuint instanceBuffer, std::size_t firstInstance, std::size_t count) const;

  std::size_t triangleCount() const { return static_cast<std::size_t>(indexCount_) / 3; }

 private:
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint materialBuffer_ = 0;  // colours and materials of the vertices, when the mesh has its own
  GLsizei indexCount_ = 0;
  bool ownMaterials_ = false;
};

}  // namespace engine
