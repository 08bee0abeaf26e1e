#include "runtime/app/ModelMeshCache.h"

namespace engine {

std::shared_ptr<const TriangleMesh> ModelMeshCache::meshOf(const std::shared_ptr<const ModelPart>& part) {
  Entry& entry = meshes_[part.get()];
  // A new part may sit at the address of a freed one; only the owner tells them apart.
  const bool same = !entry.part.owner_before(part) && !part.owner_before(entry.part) && entry.mesh;
  if (same) return entry.mesh;
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->positions = part->positions;
  mesh->normals = part->normals;
  mesh->uvs = part->uvs;
  mesh->indices = part->indices;
  entry = {part, std::move(mesh)};
  return entry.mesh;
}

}  // namespace engine
