/*
 * Folds the raw bytes of a shadow map's inputs into one running hash in call order, so the same
 * casters added in another order give another key.
 */
#include "runtime/render/ShadowCacheKey.h"

namespace engine {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

}  // namespace

ShadowCacheKey::ShadowCacheKey(const glm::mat4& lightViewProjection, int mapSizePx, std::uint64_t meshUploads)
    : hash_(kFnvOffset) {
  add(&lightViewProjection, sizeof lightViewProjection);
  add(&mapSizePx, sizeof mapSizePx);
  add(&meshUploads, sizeof meshUploads);
}

void ShadowCacheKey::addCaster(const DrawItem& item) {
  // The pointer counts only for Primitive::Mesh, so a mesh left on an item of another shape does
  // not change the key.
  const TriangleMesh* mesh = item.primitive == Primitive::Mesh ? item.mesh.get() : nullptr;
  add(&item.primitive, sizeof item.primitive);
  add(&mesh, sizeof mesh);
  add(&item.model, sizeof item.model);
  ++casters_;
}

void ShadowCacheKey::add(const void* bytes, std::size_t count) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < count; ++i) hash_ = (hash_ ^ p[i]) * kFnvPrime;
}

}  // namespace engine
