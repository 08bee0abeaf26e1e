/*
 * Swaps items that stand still for joined meshes. apply works in a fixed order: it compares items
 * with their snapshots in tracked_, marks groups that gain or lose members as stale, rebuilds
 * those from the snapshots, and only then lists what to draw. Tracked entries and groups refer to
 * each other by key and source, not by pointer, and a non-null merged mesh is the sign that a
 * group draws for its members.
 */
#include "runtime/render/StaticMerge.h"

#include "runtime/render/DrawBatcher.h"
#include "runtime/render/PrimitiveMeshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {

bool sameMaterial(const SurfaceMaterial& a, const SurfaceMaterial& b) {
  return a.baseColour == b.baseColour && a.texture == b.texture && a.textureTiling == b.textureTiling &&
         a.mapping == b.mapping && a.smoothness == b.smoothness && a.emission == b.emission && a.blended == b.blended;
}

}  // namespace

bool drawsAlike(const DrawItem& a, const DrawItem& b) {
  // The matrices compare bit for bit: a drift of one ulp is a move.
  return a.primitive == b.primitive && a.mesh == b.mesh && std::memcmp(&a.model, &b.model, sizeof(a.model)) == 0 &&
         a.castsShadow == b.castsShadow && sameMaterial(a.material, b.material);
}

void appendInWorld(const DrawItem& item, const TriangleMesh& shape, glm::vec3 origin, TriangleMesh& target) {
  // The shape's indices count from its own first vertex, so they are shifted by the vertices
  // already in the target.
  const auto first = static_cast<std::uint32_t>(target.positions.size());
  const InstanceData instance = DrawBatcher::instanceFor(item);
  const glm::mat3 linear(item.model);
  const glm::vec3 normalScale(instance.normalScale);
  for (std::size_t i = 0; i < shape.positions.size(); ++i) {
    target.positions.push_back(glm::vec3(item.model * glm::vec4(shape.positions[i], 1.0f)) - origin);
    // As the scene shader turns an instance's normals.
    const glm::vec3 normal = linear * (shape.normals[i] * normalScale);
    const float length = glm::length(normal);
    // A normal that collapses to zero length keeps the shape's own direction, which avoids a
    // division by zero.
    target.normals.push_back(length > 0.0f ? normal / length : shape.normals[i]);
    // Missing texture coordinates become zero so that the vertex arrays stay the same length.
    target.uvs.push_back(i < shape.uvs.size() ? shape.uvs[i] : glm::vec2(0.0f));
    target.vertexColours.push_back(instance.linearColour);
    target.vertexMaterials.push_back(instance.material);
  }
  // A negative determinant reverses the winding, so triangle 0, 1, 2 is written as 0, 2, 1.
  const bool mirrored = glm::determinant(linear) < 0.0f;
  for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
    const std::uint32_t a = first + shape.indices[i], b = first + shape.indices[i + 1], c = first + shape.indices[i + 2];
    if (mirrored) {
      target.indices.insert(target.indices.end(), {a, c, b});
    } else {
      target.indices.insert(target.indices.end(), {a, b, c});
    }
  }
}

StaticMerge::StaticMerge() {
  // The array index is the Primitive's value, which shapeOf and joinable rely on when they look a
  // shape up.
  for (std::size_t p = 0; p < primitives_.size(); ++p) {
    primitives_[p] = makePrimitiveMesh(static_cast<Primitive>(p));
    primitiveRadii_[p] = boundingRadius(primitives_[p]);
  }
}

const TriangleMesh& StaticMerge::shapeOf(const DrawItem& item) const {
  return item.primitive == Primitive::Mesh ? *item.mesh : primitives_[static_cast<std::size_t>(item.primitive)];
}

bool StaticMerge::joinable(const DrawItem& item) const {
  // Source 0 means the item has no identity to follow from frame to frame.
  if (item.source == 0 || item.material.blended || item.material.baseColour.a < 1.0f) return false;
  if (item.primitive == Primitive::Mesh && (!item.mesh || !meshProblem(*item.mesh).empty())) return false;
  const glm::mat3 linear(item.model);
  const float determinant = glm::determinant(linear);
  // The batcher leaves out flattened and broken matrices; so must the merge.
  if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12f) return false;
  const float radius = item.primitive == Primitive::Mesh ? boundingRadius(*item.mesh)
                                                          : primitiveRadii_[static_cast<std::size_t>(item.primitive)];
  // The longest column stands for the scale: a radius of 3 stretched by 2, 5 and 1 counts as 15,
  // over the limit of 12.
  const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
  return radius * scale <= kCellMetres * 0.5f;
}

StaticMerge::GroupKey StaticMerge::groupOf(const DrawItem& item) const {
  const glm::vec3 at(item.model[3]);
  const SurfaceMaterial& m = item.material;
  // Without a texture the mapping has no effect, so such items share -1 and are not split by it.
  const int mapping = m.texture.empty() ? -1 : static_cast<int>(m.mapping);
  // floor keeps cells even across zero: x = -5 falls in cell -1 and x = 30 in cell 1, where
  // truncation would put -5 in cell 0.
  return {static_cast<int>(std::floor(at.x / kCellMetres)), static_cast<int>(std::floor(at.z / kCellMetres)), m.texture,
          mapping, m.smoothness > kGlossySmoothness, item.castsShadow};
}

void StaticMerge::changed(Tracked& tracked, const DrawItem& now) {
  leave(tracked);
  tracked.snapshot = now;
  tracked.stillFrames = 0;
  // The cap keeps the shift in apply within 32 bits: 30 << 16 is 1,966,080 frames.
  tracked.changes = std::min(tracked.changes + 1, kMostChanges);
}

// Only flags the item and its group; rebuild drops the source from the member list later in the
// same apply.
void StaticMerge::leave(Tracked& tracked) {
  if (!tracked.joined) return;
  tracked.joined = false;
  groups_[tracked.group].stale = true;
}

const std::vector<const DrawItem*>& StaticMerge::apply(const std::vector<DrawItem>& items) {
  // Counting up first makes the frame at least 1, so a new entry's lastFrame of 0 cannot pass for
  // a duplicate.
  ++frame_;
  remade_.clear();
  // What changed, what is still, and what may join a mesh now.
  for (const DrawItem& item : items) {
    if (item.source == 0) continue;
    auto [found, isNew] = tracked_.try_emplace(item.source);
    Tracked& tracked = found->second;
    if (tracked.lastFrame == frame_) {
      // Two items of one source in a frame: neither can be told apart later.
      changed(tracked, tracked.snapshot);
      continue;
    }
    // Last seen in frame 7 and now in frame 9 is a gap, and counts as a change even if the item
    // looks the same.
    const bool cameBack = !isNew && tracked.lastFrame + 1 != frame_;
    tracked.lastFrame = frame_;
    if (isNew) {
      tracked.snapshot = item;
      continue;
    }
    if (cameBack || !drawsAlike(tracked.snapshot, item)) {
      changed(tracked, item);
      continue;
    }
    ++tracked.stillFrames;
    // The wait is 30 frames with no changes seen, 60 after one and 120 after two.
    if (!tracked.joined && tracked.stillFrames >= (kStillFrames << tracked.changes) && joinable(item)) {
      tracked.joined = true;
      tracked.group = groupOf(item);
      Group& group = groups_[tracked.group];
      group.members.push_back(item.source);
      // Rebuilding waits until all items have been looked at, so several joining in one frame cost
      // one rebuild.
      group.stale = true;
    }
  }
  // What is no longer shown leaves its mesh; it is remembered for a while,
  // so that what comes and goes counts as changing.
  for (auto it = tracked_.begin(); it != tracked_.end();) {
    // This must come before the entry is erased, as the group key needed to mark the mesh stale is
    // stored in it.
    if (it->second.lastFrame != frame_) leave(it->second);
    it = frame_ - it->second.lastFrame > kForgetFrames ? tracked_.erase(it) : std::next(it);
  }
  // A group with one member stays here without a mesh, waiting for a second; only empty groups are
  // erased.
  for (auto it = groups_.begin(); it != groups_.end();) {
    if (it->second.stale) rebuild(it->second);
    it = it->second.members.empty() ? groups_.erase(it) : std::next(it);
  }

  drawn_.clear();
  for (const DrawItem& item : items) {
    if (item.source != 0) {
      const Tracked& tracked = tracked_.at(item.source);
      // A joined item that is alone in its group has no mesh to stand for it, so it is still drawn
      // itself.
      if (tracked.joined && groups_.at(tracked.group).merged.mesh) continue;
    }
    drawn_.push_back(&item);
  }
  // Pointers into groups_ are taken after the erasing above, and map nodes do not move, so they
  // hold until the next apply.
  for (const auto& [key, group] : groups_) {
    if (group.merged.mesh) drawn_.push_back(&group.merged);
  }
  return drawn_;
}

void StaticMerge::rebuild(Group& group) {
  group.stale = false;
  std::erase_if(group.members, [&](std::uint64_t source) {
    const auto found = tracked_.find(source);
    return found == tracked_.end() || !found->second.joined;
  });
  // The old box is reported before the new one overwrites it, so a remade mesh gives two boxes and
  // a dropped one gives only its old.
  if (group.merged.mesh) remade_.push_back(group.bounds);
  group.merged.mesh.reset();
  group.unreleased.reset();
  if (group.members.size() < 2) return;
  // The mesh is placed at the middle of its parts, so that its bounding
  // sphere about its origin is a tight one.
  glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (std::uint64_t source : group.members) {
    const DrawItem& item = tracked_.at(source).snapshot;
    for (const glm::vec3& p : shapeOf(item).positions) {
      const glm::vec3 world(item.model * glm::vec4(p, 1.0f));
      low = glm::min(low, world);
      high = glm::max(high, world);
    }
  }
  group.bounds = {low, high};
  remade_.push_back(group.bounds);
  const glm::vec3 origin = (low + high) * 0.5f;
  auto mesh = std::make_shared<TriangleMesh>();
  std::size_t vertices = 0, indices = 0;
  for (std::uint64_t source : group.members) {
    const TriangleMesh& shape = shapeOf(tracked_.at(source).snapshot);
    vertices += shape.positions.size();
    indices += shape.indices.size();
  }
  mesh->positions.reserve(vertices);
  mesh->normals.reserve(vertices);
  mesh->uvs.reserve(vertices);
  mesh->vertexColours.reserve(vertices);
  mesh->vertexMaterials.reserve(vertices);
  mesh->indices.reserve(indices);
  for (std::uint64_t source : group.members) {
    const DrawItem& item = tracked_.at(source).snapshot;
    appendInWorld(item, shapeOf(item), origin, *mesh);
  }
  const DrawItem& first = tracked_.at(group.members.front()).snapshot;
  DrawItem& merged = group.merged;
  merged.primitive = Primitive::Mesh;
  // Vertices are stored less the origin and this puts them back: parts spanning x from 0 to 10
  // have origin 5, so a vertex at 10 is stored as 5.
  merged.model = glm::translate(glm::mat4(1.0f), origin);
  // The state the batcher groups by; colour and material come from the vertices.
  merged.material = SurfaceMaterial{};
  merged.material.texture = first.material.texture;
  merged.material.mapping = first.material.mapping;
  merged.material.smoothness = first.material.smoothness;
  merged.castsShadow = first.castsShadow;
  merged.source = 0;
  merged.mesh = mesh;
  // Shares the mesh with merged, so releaseVertices can empty it in place.
  group.unreleased = std::move(mesh);
}

void StaticMerge::releaseVertices() {
  for (auto& [key, group] : groups_) {
    if (!group.unreleased) continue;
    *group.unreleased = TriangleMesh{};
    // Only this handle is dropped: merged.mesh stays non-null, so apply goes on drawing the group.
    group.unreleased.reset();
  }
}

std::size_t StaticMerge::mergedMeshes() const {
  return static_cast<std::size_t>(std::count_if(groups_.begin(), groups_.end(), [](const auto& g) { return g.second.merged.mesh != nullptr; }));
}

std::size_t StaticMerge::mergedItems() const {
  std::size_t count = 0;
  for (const auto& [key, group] : groups_) {
    if (group.merged.mesh) count += group.members.size();
  }
  return count;
}

}  // namespace engine
