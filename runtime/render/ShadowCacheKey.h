#pragma once

#include "runtime/render/DrawItem.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>

namespace engine {

// What a depth map holds: the light's view-projection, the map's size, the
// meshes' uploads and each caster drawn into it (shape, mesh, placement), in
// order. Two equal keys make the same depth map.
class ShadowCacheKey {
 public:
  ShadowCacheKey() = default;
  // `meshUploads` counts the renderer's mesh uploads: a mesh made again at a
  // freed one's address is then a different mesh.
  ShadowCacheKey(const glm::mat4& lightViewProjection, int mapSizePx, std::uint64_t meshUploads);

  void addCaster(const DrawItem& item);

  bool operator==(const ShadowCacheKey&) const = default;

 private:
  void add(const void* bytes, std::size_t count);

  // FNV-1a over everything added; the count of casters guards it further.
  std::uint64_t hash_ = 0;
  std::size_t casters_ = 0;
};

}  // namespace engine
