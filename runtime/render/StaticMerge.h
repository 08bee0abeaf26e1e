#pragma once

#include "runtime/render/DrawItem.h"
#include "runtime/render/WorldBox.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

// Draws what stands still in few large meshes. Opaque items that come back
// unchanged frame after frame (same `source`, shape, matrix and material) are
// joined, once they have been still for a while, into one mesh per square
// cell of the ground and per shading state (texture, its mapping, highlight,
// shadow casting): their vertices are moved into the world and carry each
// item's colour and material, so the joined mesh draws as its parts would.
// An item that changes, or that is no longer shown, leaves its mesh at once
// (the mesh is made again without it) and is drawn on its own from the same
// frame on: what is drawn always equals the frame's items. An item that has
// changed (or that comes back after it was not shown) waits twice as long
// before it is joined again, so what moves, blinks or comes and goes all the
// time stays on its own. Cells keep culling meaningful: each
// joined mesh has the bounds of its cell's parts only.
class StaticMerge {
 public:
  // Side of a cell in metres; items larger than a cell stay on their own.
  static constexpr float kCellMetres = 24.0f;
  // Frames an item must stay unchanged before it is joined (doubled for each change seen).
  static constexpr std::uint32_t kStillFrames = 30;
  // An item not shown for this many frames is forgotten: it comes back as new.
  static constexpr std::uint64_t kForgetFrames = 600;

  StaticMerge();

  // What to draw this frame in place of `items`: the items that are not
  // joined (pointers into `items`) and one item per joined mesh (owned here,
  // valid until the next call).
  const std::vector<const DrawItem*>& apply(const std::vector<DrawItem>& items);

  // Frees the vertices of the joined meshes made since the last call, once
  // the caller has uploaded them: a joined mesh is not read again (a change
  // makes a new one from its items), and its vertices would be kept twice.
  void releaseVertices();

  // Where the last apply made, remade or dropped a joined mesh: each such
  // mesh's box, before and after. Outside them (and the items that changed)
  // its meshes draw as they did in the frame before.
  const std::vector<WorldBox>& remadeBounds() const { return remade_; }

  // Joined meshes drawn now, and the items they hold.
  std::size_t mergedMeshes() const;
  std::size_t mergedItems() const;

 private:
  // Cell x, cell z, texture, mapping (when textured), glossy, casts shadow.
  using GroupKey = std::tuple<int, int, std::string, int, bool, bool>;
  struct Tracked {
    DrawItem snapshot;  // as last seen
    std::uint64_t lastFrame = 0;
    std::uint32_t stillFrames = 0;
    std::uint32_t changes = 0;
    bool joined = false;  // a member of groups_[group]
    GroupKey group;
  };
  struct Group {
    std::vector<std::uint64_t> members;  // sources, in joining order
    DrawItem merged;  // drawn when the group holds two items or more
    std::shared_ptr<TriangleMesh> unreleased;  // merged's mesh, until its vertices are released
    WorldBox bounds;  // of merged's mesh
    bool stale = false;
  };

  // Whether `item` may ever be joined: opaque, shown, and no bigger than a cell.
  bool joinable(const DrawItem& item) const;
  GroupKey groupOf(const DrawItem& item) const;
  // Counts a change (at most kMostChanges) and starts the wait again from `now`.
  void changed(Tracked& tracked, const DrawItem& now);
  void leave(Tracked& tracked);
  static constexpr std::uint32_t kMostChanges = 16;
  void rebuild(Group& group);
  const TriangleMesh& shapeOf(const DrawItem& item) const;

  std::array<TriangleMesh, 5> primitives_;
  std::array<float, 5> primitiveRadii_{};
  std::unordered_map<std::uint64_t, Tracked> tracked_;
  std::map<GroupKey, Group> groups_;
  std::vector<const DrawItem*> drawn_;
  std::vector<WorldBox> remade_;
  std::uint64_t frame_ = 0;
};

// Whether two items draw the same pixels: shape, matrix, material and shadow.
bool drawsAlike(const DrawItem& a, const DrawItem& b);

// Appends `item`'s shape to `target` as it stands in the world, less
// `origin`: positions and normals through its matrix (a mirroring matrix has
// its triangles turned to keep their facing), and its colour and material on
// every vertex.
void appendInWorld(const DrawItem& item, const TriangleMesh& shape, glm::vec3 origin, TriangleMesh& target);

}  // namespace engine
