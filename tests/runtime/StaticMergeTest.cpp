#include "runtime/render/StaticMerge.h"

#include "runtime/render/DrawBatcher.h"
#include "runtime/render/PrimitiveMeshes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

DrawItem box(std::uint64_t source, glm::vec3 at, glm::vec4 colour = {0.8f, 0.2f, 0.1f, 1.0f}) {
  DrawItem item;
  item.primitive = Primitive::Box;
  item.model = glm::translate(glm::mat4(1.0f), at);
  item.material.baseColour = colour;
  item.source = source;
  return item;
}

// Runs the merge over the same items for `frames` frames; the last frame's result.
std::vector<const DrawItem*> settle(StaticMerge& merge, const std::vector<DrawItem>& items,
                                    std::uint32_t frames = StaticMerge::kStillFrames + 1) {
  std::vector<const DrawItem*> drawn;
  for (std::uint32_t i = 0; i < frames; ++i) drawn = merge.apply(items);
  return drawn;
}

bool drawsOnItsOwn(const std::vector<const DrawItem*>& drawn, const DrawItem& item) {
  return std::find(drawn.begin(), drawn.end(), &item) != drawn.end();
}

std::vector<const DrawItem*> joinedMeshes(const std::vector<const DrawItem*>& drawn) {
  std::vector<const DrawItem*> meshes;
  for (const DrawItem* item : drawn) {
    if (item->source == 0 && item->mesh && !item->mesh->vertexColours.empty()) meshes.push_back(item);
  }
  return meshes;
}

TEST(AppendInWorld, PlacesVerticesNormalsAndColoursAsTheSceneShaderDraws) {
  DrawItem item = box(1, {3, 1, -2});
  item.model = glm::scale(glm::rotate(item.model, 0.7f, glm::vec3(0, 1, 0)), glm::vec3(2.0f, 0.5f, 4.0f));
  const TriangleMesh shape = makeBoxMesh();
  const glm::vec3 origin(1.0f, 0.0f, 1.0f);
  TriangleMesh joined;
  appendInWorld(item, shape, origin, joined);
  ASSERT_EQ(joined.positions.size(), shape.positions.size());
  ASSERT_EQ(joined.indices, shape.indices);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
  const InstanceData instance = DrawBatcher::instanceFor(item);
  for (std::size_t i = 0; i < shape.positions.size(); ++i) {
    const glm::vec3 world(item.model * glm::vec4(shape.positions[i], 1.0f));
    EXPECT_LT(glm::distance(joined.positions[i] + origin, world), 1e-5f) << "vertex " << i;
    EXPECT_LT(glm::distance(joined.normals[i], glm::normalize(normalMatrix * shape.normals[i])), 1e-5f) << "normal " << i;
    EXPECT_EQ(joined.vertexColours[i], instance.linearColour);
    EXPECT_EQ(joined.vertexMaterials[i], instance.material);
  }
  EXPECT_EQ(meshProblem(joined), "");
}

// Each triangle's corners turn about its vertex normal as the shape's own
// do, with or without a mirror in the matrix.
TEST(AppendInWorld, AMirroredItemKeepsItsFrontFacesOutward) {
  const TriangleMesh shape = makeBoxMesh();
  const auto turn = [](const TriangleMesh& mesh, std::size_t t) {
    const glm::vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                    c = mesh.positions[mesh.indices[t + 2]];
    return glm::dot(glm::cross(b - a, c - a), mesh.normals[mesh.indices[t]]) > 0.0f;
  };
  for (const glm::vec3 scale : {glm::vec3(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f), glm::vec3(1.0f, -2.0f, -3.0f)}) {
    DrawItem item = box(1, {0, 0, 0});
    item.model = glm::scale(item.model, scale);
    TriangleMesh joined;
    appendInWorld(item, shape, glm::vec3(0.0f), joined);
    for (std::size_t t = 0; t < joined.indices.size(); t += 3) {
      EXPECT_EQ(turn(joined, t), turn(shape, t))
          << "scale " << scale.x << "," << scale.y << "," << scale.z << ", triangle " << t / 3;
    }
  }
}

TEST(StaticMerge, StillItemsJoinPerCellAndShadingStateOnceStill) {
  std::vector<DrawItem> items;
  items.push_back(box(1, {1, 0, 1}));
  items.push_back(box(2, {3, 0, 2}, {0.1f, 0.9f, 0.1f, 1.0f}));  // another colour: the same mesh
  items.push_back(box(3, {5, 0, 5}));
  items.push_back(box(4, {1, 0, 1 + StaticMerge::kCellMetres}));  // the next cell
  items.push_back(box(5, {3, 0, 1 + StaticMerge::kCellMetres}));
  items.push_back(box(6, {2, 0, 3}));
  items.back().material.texture = "asphalt";  // another program: alone in its state
  items.push_back(box(7, {2, 0, 4}, {1, 1, 1, 0.5f}));  // blended: drawn in its order, never joined
  items.push_back(box(0, {2, 0, 2}));  // no source: never recognised
  DrawItem huge = box(8, {2, 0, 6});
  huge.model = glm::scale(huge.model, glm::vec3(StaticMerge::kCellMetres * 2.0f));
  items.push_back(huge);
  items.push_back(huge);
  items.back().source = 9;

  StaticMerge merge;
  const std::vector<const DrawItem*> early = settle(merge, items, StaticMerge::kStillFrames);
  EXPECT_EQ(early.size(), items.size()) << "joined before being still long enough";

  const std::vector<const DrawItem*> drawn = settle(merge, items, 2);
  const std::vector<const DrawItem*> meshes = joinedMeshes(drawn);
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(merge.mergedItems(), 5u);
  const std::size_t boxVertices = makeBoxMesh().positions.size();
  std::vector<std::size_t> sizes{meshes[0]->mesh->positions.size() / boxVertices, meshes[1]->mesh->positions.size() / boxVertices};
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 3}));
  for (std::size_t i : {5u, 6u, 7u, 8u, 9u}) EXPECT_TRUE(drawsOnItsOwn(drawn, items[i])) << "item " << i;
  EXPECT_EQ(drawn.size(), 2u + 5u);
}

// A joined mesh sits at the middle of its parts with bounds no wider than
// they are, so the renderer's culling of it by its sphere stays tight.
TEST(StaticMerge, AJoinedMeshIsBoundedByItsOwnParts) {
  std::vector<DrawItem> items{box(1, {1, 0, 1}), box(2, {4, 0, 1}), box(3, {101, 0, 1}), box(4, {104, 0, 1})};
  StaticMerge merge;
  const std::vector<const DrawItem*> meshes = joinedMeshes(settle(merge, items));
  ASSERT_EQ(meshes.size(), 2u);
  for (const DrawItem* mesh : meshes) {
    const glm::vec3 centre(mesh->model[3]);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    EXPECT_TRUE(std::abs(centre.x - 2.5f) < 1e-4f || std::abs(centre.x - 102.5f) < 1e-4f) << centre.x;
    EXPECT_LT(boundingRadius(*mesh->mesh), 2.5f);
  }
}

TEST(StaticMerge, WhatMovesIsNeverJoined) {
  std::vector<DrawItem> items{box(1, {1, 0, 1}), box(2, {2, 0, 1}), box(3, {3, 0, 1})};
  StaticMerge merge;
  std::vector<const DrawItem*> drawn;
  for (std::uint32_t frame = 0; frame < StaticMerge::kStillFrames * 4; ++frame) {
    items[2].model = glm::translate(glm::mat4(1.0f), glm::vec3(3.0f, 0.0f, 1.0f + 0.01f * static_cast<float>(frame)));
    drawn = merge.apply(items);
  }
  EXPECT_EQ(merge.mergedItems(), 2u);
  EXPECT_TRUE(drawsOnItsOwn(drawn, items[2]));
}

// The blink of an obstacle, a touched tint: the new look is drawn that very
// frame, by the item on its own, and the joined mesh no longer holds it.
TEST(StaticMerge, AChangeAfterTheJoinShowsInTheSameFrame) {
  std::vector<DrawItem> items{box(1, {1, 0, 1}), box(2, {2, 0, 1}), box(3, {3, 0, 1})};
  StaticMerge merge;
  const std::vector<const DrawItem*> joined = joinedMeshes(settle(merge, items));
  ASSERT_EQ(merge.mergedItems(), 3u);
  ASSERT_EQ(joined.size(), 1u);
  // As the renderer does once it has uploaded the joined mesh: its vertices
  // are gone, and a change makes the new mesh from the items again.
  merge.releaseVertices();
  EXPECT_TRUE(joined[0]->mesh->positions.empty());

  items[1].material.baseColour = {0.0f, 0.0f, 1.0f, 1.0f};
  std::vector<const DrawItem*> drawn = merge.apply(items);
  EXPECT_TRUE(drawsOnItsOwn(drawn, items[1]));
  EXPECT_EQ(merge.mergedItems(), 2u);
  ASSERT_EQ(joinedMeshes(drawn).size(), 1u);
  EXPECT_EQ(joinedMeshes(drawn)[0]->mesh->positions.size(), 2 * makeBoxMesh().positions.size());

  // Having changed, it waits twice as long to join again.
  drawn = settle(merge, items, StaticMerge::kStillFrames + 1);
  EXPECT_TRUE(drawsOnItsOwn(drawn, items[1]));
  drawn = settle(merge, items, StaticMerge::kStillFrames);
  EXPECT_FALSE(drawsOnItsOwn(drawn, items[1]));
  EXPECT_EQ(merge.mergedItems(), 3u);
}

TEST(StaticMerge, AnItemNoLongerShownLeavesItsMesh) {
  std::vector<DrawItem> items{box(1, {1, 0, 1}), box(2, {2, 0, 1}), box(3, {3, 0, 1})};
  StaticMerge merge;
  settle(merge, items);
  items.pop_back();
  std::vector<const DrawItem*> drawn = merge.apply(items);
  EXPECT_EQ(merge.mergedItems(), 2u);
  items.pop_back();
  // One left: nothing to join it with, so it draws as it is.
  drawn = merge.apply(items);
  EXPECT_EQ(merge.mergedMeshes(), 0u);
  EXPECT_EQ(drawn, std::vector<const DrawItem*>{&items[0]});

  // Coming back counts as a change: what comes and goes waits longer to join.
  items.push_back(box(2, {2, 0, 1}));
  drawn = settle(merge, items, StaticMerge::kStillFrames + 1);
  EXPECT_EQ(merge.mergedMeshes(), 0u);
  drawn = settle(merge, items, StaticMerge::kStillFrames);
  EXPECT_EQ(merge.mergedItems(), 2u);
}

}  // namespace
}  // namespace engine
