/*
 * Uploads a triangle mesh into GPU buffers and draws it instanced. The constructor records the
 * per-vertex layout in a vertex array and marks the remaining attributes as per-instance;
 * drawInstanced() points those at the wanted range of the caller's buffer before each draw. A mesh
 * with its own materials feeds colour and material from a third buffer instead. Attribute
 * locations, Vertex and InstanceData must stay in step with the shaders.
 */
#include "runtime/render/GpuMesh.h"

#include "runtime/render/DrawBatcher.h"

#include <vector>

namespace engine {

namespace {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// Attribute locations shared with the scene and shadow shaders.
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kModelRows = 3, kColour = 6, kMaterial = 7, kNormalScale = 8;

// With a buffer bound, glVertexAttribPointer takes its pointer argument as a byte offset into that
// buffer.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GpuMesh::GpuMesh(const TriangleMesh& mesh)
    : indexCount_(static_cast<GLsizei>(mesh.indices.size())), ownMaterials_(!mesh.vertexColours.empty()) {
  std::vector<Vertex> vertices(mesh.positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // Every position needs a normal; only texture coordinates may run short, and those become
    // zero.
    vertices[i] = {mesh.positions[i], mesh.normals[i], i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f)};
  }
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  // The index buffer binding is stored in the vertex array, so this must happen while that array
  // is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, uv)));
  // The model rows take locations 3 to 5, followed by colour 6, material 7 and normal scale 8. A
  // divisor of 1 advances them once per instance; their pointers wait for drawInstanced().
  for (GLuint i = kModelRows; i <= kNormalScale; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  if (ownMaterials_) {
    // The colour and material attributes come from the vertices, not the instance.
    std::vector<glm::vec4> perVertex;
    perVertex.reserve(mesh.positions.size() * 2);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      perVertex.push_back(mesh.vertexColours[i]);
      perVertex.push_back(mesh.vertexMaterials[i]);
    }
    glGenBuffers(1, &materialBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, materialBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(perVertex.size() * sizeof(glm::vec4)), perVertex.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(2 * sizeof(glm::vec4));
    // Divisor 0 undoes the loop above for this attribute, so it advances per vertex again.
    glVertexAttribDivisor(kColour, 0);
    glVertexAttribPointer(kColour, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(0));
    glVertexAttribDivisor(kMaterial, 0);
    glVertexAttribPointer(kMaterial, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(sizeof(glm::vec4)));
  }
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  if (materialBuffer_) glDeleteBuffers(1, &materialBuffer_);
}

void GpuMesh::drawInstanced(GLuint instanceBuffer, std::size_t firstInstance, std::size_t count) const {
  glBindVertexArray(vertexArray_);
  // glVertexAttribPointer captures the buffer bound at the time of the call, so this bind must
  // come first.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // OpenGL 3.3 has no base instance, so the instance attributes are pointed at this batch's entries.
  const std::size_t base = firstInstance * sizeof(InstanceData);
  constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  // InstanceData is six vec4s, 96 bytes: for firstInstance 10 the base is 960, and the second row
  // starts at 976.
  for (GLuint row = 0; row < 3; ++row) {
    glVertexAttribPointer(kModelRows + row, 4, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(base + offsetof(InstanceData, modelRows) + row * sizeof(glm::vec4)));
  }
  // With own materials, these pointers must keep addressing materialBuffer_, as the constructor
  // set them.
  if (!ownMaterials_) {
    glVertexAttribPointer(kColour, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(InstanceData, linearColour)));
    glVertexAttribPointer(kMaterial, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(InstanceData, material)));
  }
  glVertexAttribPointer(kNormalScale, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(InstanceData, normalScale)));
  // The vertex array stays bound afterwards, so binding another index buffer without changing it
  // would alter this mesh.
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace engine
