/*
 * Turns a frame's draw items into instanced batches and one flat instance array. build() drops
 * items that cannot show, gives each of the rest a sort value from its bounding sphere, and splits
 * them into opaque and blended lists. The opaque list is sorted by state and its runs then
 * reordered by depth, while the blended list is sorted by depth alone. emit() cuts each list into
 * batches whose firstInstance indexes the shared array. Batches hold raw mesh pointers, so the
 * items' meshes must outlive their use.
 */
#include "runtime/render/DrawBatcher.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

// The scene shader lights in linear light with a gamma of 2.
float toLinear(float srgb) {
  // Clamping first keeps a negative channel from squaring to a positive one; 0.5 becomes 0.25.
  const float c = std::clamp(srgb, 0.0f, 1.0f);
  return c * c;
}

bool glossy(const DrawItem& item) { return item.material.smoothness > kGlossySmoothness; }

TextureMapping mappingOf(const DrawItem& item) {
  // Without a texture the mapping has no effect, so one fixed value lets such items share a batch.
  return item.material.texture.empty() ? TextureMapping::MeshUv : item.material.mapping;
}

auto stateKey(const DrawItem& item, bool mirrored) {
  // A mesh left on a non-mesh item must not split its batch, hence the nullptr. make_tuple unwraps
  // std::cref into a reference, so no string is copied, but the item must outlive the key.
  return std::make_tuple(item.primitive, item.primitive == Primitive::Mesh ? item.mesh.get() : nullptr,
                         std::cref(item.material.texture), mappingOf(item), glossy(item), mirrored);
}

bool sameState(const DrawItem& a, bool mirroredA, const DrawItem& b, bool mirroredB) {
  return stateKey(a, mirroredA) == stateKey(b, mirroredB);
}

}  // namespace

InstanceData DrawBatcher::instanceFor(const DrawItem& item) {
  InstanceData data;
  // glm matrices are indexed by column, so the transpose makes rows[r] a row of the model matrix.
  const glm::mat4 rows = glm::transpose(item.model);
  for (int r = 0; r < 3; ++r) data.modelRows[r] = rows[r];
  // A column's dot product with itself is that axis's squared scale: a scale of 2 stores 1/4. A
  // zero column would divide by zero; build() filters such matrices out by their determinant.
  for (int axis = 0; axis < 3; ++axis) {
    const glm::vec3 column(item.model[axis]);
    data.normalScale[axis] = 1.0f / glm::dot(column, column);
  }
  const glm::vec4& colour = item.material.baseColour;
  data.linearColour = {toLinear(colour.r), toLinear(colour.g), toLinear(colour.b), std::clamp(colour.a, 0.0f, 1.0f)};
  data.material = {std::clamp(item.material.smoothness, 0.0f, 1.0f), std::max(item.material.emission, 0.0f),
                   item.material.textureTiling.x, item.material.textureTiling.y};
  return data;
}

void DrawBatcher::build(const std::vector<DrawItem>& items, glm::vec3 cameraPositionMetres, const BoundsFunction& bounds) {
  std::vector<const DrawItem*> pointers;
  pointers.reserve(items.size());
  for (const DrawItem& item : items) pointers.push_back(&item);
  build(pointers, cameraPositionMetres, bounds);
}

void DrawBatcher::build(const std::vector<const DrawItem*>& items, glm::vec3 cameraPositionMetres, const BoundsFunction& bounds) {
  batches_.clear();
  instances_.clear();
  opaque_.clear();
  blended_.clear();
  for (const DrawItem* pointer : items) {
    const DrawItem& item = *pointer;
    if (item.primitive == Primitive::Mesh && !item.mesh) continue;
    if (item.material.baseColour.a <= 0.0f) continue;
    const float determinant = glm::determinant(glm::mat3(item.model));
    // A flattened matrix shows nothing and has no normal matrix.
    if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12f) continue;
    const std::optional<glm::vec4> sphere = bounds(item);
    if (!sphere) continue;
    const float distance = glm::distance(glm::vec3(*sphere), cameraPositionMetres);
    const bool blended = item.material.blended || item.material.baseColour.a < 1.0f;
    if (blended) {
      // The negated distance makes an ascending sort run back to front: 30 m away (-30) comes
      // before 5 m (-5).
      blended_.push_back({&item, -distance, determinant < 0.0f, true});
    } else {
      opaque_.push_back({&item, distance + sphere->w, determinant < 0.0f, false});
    }
  }
  std::sort(opaque_.begin(), opaque_.end(), [](const Entry& a, const Entry& b) {
    const auto keyA = stateKey(*a.item, a.mirrored);
    const auto keyB = stateKey(*b.item, b.mirrored);
    if (keyA != keyB) return keyA < keyB;
    return a.order < b.order;
  });
  // Depth alone decides here, whatever the state; the stable sort keeps items at equal distance in
  // the caller's order.
  std::stable_sort(blended_.begin(), blended_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  orderStatesByNearest(opaque_);
  emit(opaque_);
  emit(blended_);
}

void DrawBatcher::orderStatesByNearest(std::vector<Entry>& entries) {
  // Entries come grouped by state, each group near to far: its first entry is its nearest.
  struct Run {
    std::size_t begin, end;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < entries.size();) {
    std::size_t end = i + 1;
    while (end < entries.size() && sameState(*entries[end].item, entries[end].mirrored, *entries[i].item, entries[i].mirrored)) ++end;
    runs.push_back({i, end});
    i = end;
  }
  std::stable_sort(runs.begin(), runs.end(),
                   [&](const Run& a, const Run& b) { return entries[a.begin].order < entries[b.begin].order; });
  reordered_.clear();
  for (const Run& run : runs) reordered_.insert(reordered_.end(), entries.begin() + static_cast<std::ptrdiff_t>(run.begin),
                                                entries.begin() + static_cast<std::ptrdiff_t>(run.end));
  // Swapping hands the old storage to reordered_, ready for the next call.
  entries.swap(reordered_);
}

void DrawBatcher::emit(const std::vector<Entry>& entries) {
  for (std::size_t i = 0; i < entries.size();) {
    const Entry& first = entries[i];
    DrawBatch batch;
    batch.primitive = first.item->primitive;
    batch.mesh = first.item->primitive == Primitive::Mesh ? first.item->mesh.get() : nullptr;
    batch.texture = first.item->material.texture;
    batch.mapping = mappingOf(*first.item);
    batch.glossy = glossy(*first.item);
    batch.blended = first.blended;
    batch.mirrored = first.mirrored;
    batch.firstInstance = instances_.size();
    std::size_t end = i;
    // Only neighbours merge: blended states A, B, A give three batches, while the grouped opaque
    // list gives one per state. The first entry matches itself, so each pass advances.
    while (end < entries.size() && sameState(*entries[end].item, entries[end].mirrored, *first.item, first.mirrored)) {
      instances_.push_back(instanceFor(*entries[end].item));
      ++end;
    }
    batch.instanceCount = end - i;
    batches_.push_back(std::move(batch));
    i = end;
  }
}

}  // namespace engine
