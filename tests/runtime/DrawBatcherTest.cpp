/*
 * Feeds lists of `DrawItem` to `DrawBatcher` and checks the batches and the flat instance array
 * that come out. Items share a batch only when one draw can serve them all: the same shape,
 * texture, shading, blending and winding. Each batch names its run of instances by first index and
 * count, so the tests follow `firstInstance` into `instances()` to see which item landed where.
 * The order matters as well: opaque batches from near to far with large ground last, then blended
 * items from far to near. The caller's bounds function supplies a centre and radius, or nothing
 * for an item to be skipped.
 */
#include "runtime/render/DrawBatcher.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

DrawItem item(Primitive primitive, glm::vec3 at, std::string texture = {}, float alpha = 1.0f) {
  DrawItem d;
  d.primitive = primitive;
  d.model = glm::translate(glm::mat4(1.0f), at);
  d.material.texture = std::move(texture);
  d.material.baseColour.a = alpha;
  return d;
}

// Bounds of unit radius at each item's position.
std::optional<glm::vec4> unitBounds(const DrawItem& d) { return glm::vec4(glm::vec3(d.model[3]), 1.0f); }

// An instance stores the model matrix by rows, so the translation sits in each row's w, while a
// glm matrix has it in column 3.
glm::vec3 position(const InstanceData& instance) {
  return {instance.modelRows[0].w, instance.modelRows[1].w, instance.modelRows[2].w};
}

TEST(DrawBatcher, ItemsOfOneShapeAndTextureShareOneDraw) {
  DrawBatcher batcher;
  batcher.build({item(Primitive::Box, {0, 0, 5}), item(Primitive::Box, {1, 0, 5}), item(Primitive::Box, {2, 0, 5}, "asphalt"),
                 item(Primitive::Sphere, {0, 0, 5})},
                glm::vec3(0.0f), unitBounds);
  ASSERT_EQ(batcher.batches().size(), 3u);
  std::size_t plainBoxes = 0;
  // Looks the batch up by content, as this test does not fix the order of the batches.
  for (const DrawBatch& batch : batcher.batches()) {
    if (batch.primitive == Primitive::Box && batch.texture.empty()) plainBoxes = batch.instanceCount;
  }
  EXPECT_EQ(plainBoxes, 2u);
  EXPECT_EQ(batcher.instances().size(), 4u);
}

// Each batch is shaded by one program, so items whose pixels need different
// work (a highlight, a texture projected in the world) must not share one.
TEST(DrawBatcher, ItemsThatShadeDifferentlyDrawApart) {
  // The x positions 0 to 3 tell the items apart once they are instances; the two textured ones
  // share x 2.
  DrawItem matte = item(Primitive::Box, {0, 0, 5});
  DrawItem glossy = item(Primitive::Box, {1, 0, 5});
  glossy.material.smoothness = 0.9f;
  DrawItem meshMapped = item(Primitive::Box, {2, 0, 5}, "asphalt");
  DrawItem worldMapped = meshMapped;
  worldMapped.material.mapping = TextureMapping::WorldSpace;
  // The mapping of an untextured item does not matter: it joins the matte box.
  DrawItem untexturedWorld = item(Primitive::Box, {3, 0, 5});
  untexturedWorld.material.mapping = TextureMapping::WorldSpace;
  DrawBatcher batcher;
  batcher.build({matte, glossy, meshMapped, worldMapped, untexturedWorld}, glm::vec3(0.0f), unitBounds);
  ASSERT_EQ(batcher.batches().size(), 4u);
  int glossyBatches = 0, worldBatches = 0;
  for (const DrawBatch& batch : batcher.batches()) {
    const glm::vec3 first = position(batcher.instances()[batch.firstInstance]);
    // Only the glossy box stands at x 1, so the flag must be set on its batch and on no other.
    EXPECT_EQ(batch.glossy, first.x == 1.0f) << "batch starting at x " << first.x;
    glossyBatches += batch.glossy ? 1 : 0;
    worldBatches += batch.mapping == TextureMapping::WorldSpace ? 1 : 0;
    if (batch.texture.empty() && !batch.glossy) {
      EXPECT_EQ(batch.instanceCount, 2u);
    }
  }
  EXPECT_EQ(glossyBatches, 1);
  // The untextured item asked for world mapping too, but its batch must not report it, or this
  // count would be 2.
  EXPECT_EQ(worldBatches, 1);
}

TEST(DrawBatcher, OpaqueItemsGoNearFirstAndBigGroundLast) {
  DrawBatcher batcher;
  const std::vector<DrawItem> items{item(Primitive::Box, {0, 0, 20}), item(Primitive::Box, {0, 0, 3}),
                                    item(Primitive::Box, {0, -1, 2})};
  // The third is a ground slab: its centre is near, but it spreads far.
  batcher.build(items, glm::vec3(0.0f), [](const DrawItem& d) -> std::optional<glm::vec4> {
    // Items below y 0 play the ground and get radius 50; the rest get radius 1.
    const glm::vec3 at(d.model[3]);
    return glm::vec4(at, at.y < 0.0f ? 50.0f : 1.0f);
  });
  ASSERT_EQ(batcher.instances().size(), 3u);
  EXPECT_EQ(position(batcher.instances()[0]), glm::vec3(0, 0, 3));
  EXPECT_EQ(position(batcher.instances()[1]), glm::vec3(0, 0, 20));
  // Sorted by the distance of its centre alone, the slab would come first, at about 2.2 from the
  // eye against 3 for the nearer box.
  EXPECT_EQ(position(batcher.instances()[2]), glm::vec3(0, -1, 2));
}

// Batches of different shapes and textures go by their nearest item too, so a
// near thing of another kind is drawn before the ground it hides.
TEST(DrawBatcher, BatchesGoByTheirNearestItem) {
  DrawBatcher batcher;
  const std::vector<DrawItem> items{item(Primitive::Box, {0, 0, 20}), item(Primitive::Box, {0, -1, 2}, "asphalt"),
                                    item(Primitive::Sphere, {0, 0, 3}), item(Primitive::Box, {0, 0, 8}),
                                    item(Primitive::Cylinder, {0, 0, 12}, "asphalt")};
  batcher.build(items, glm::vec3(0.0f), [](const DrawItem& d) -> std::optional<glm::vec4> {
    const glm::vec3 at(d.model[3]);
    return glm::vec4(at, at.y < 0.0f ? 50.0f : 1.0f);
  });
  std::vector<float> firstDepths;
  // Takes the depth of the first instance of each batch, which for opaque items is the batch's
  // nearest.
  for (const DrawBatch& batch : batcher.batches()) firstDepths.push_back(position(batcher.instances()[batch.firstInstance]).z);
  EXPECT_EQ(firstDepths, (std::vector<float>{3, 8, 12, 2})) << "sphere, the two plain boxes, cylinder, ground";
  ASSERT_EQ(batcher.batches()[1].instanceCount, 2u);
  // Instances lie in batch order: index 0 is the sphere, 1 and 2 are the plain boxes at 8 and 20.
  // The far box thus goes before the cylinder at 12, because it shares the near box's draw.
  EXPECT_EQ(position(batcher.instances()[2]).z, 20.0f);
}

// Blending mixes with what is already in the picture, so whatever lies behind must be drawn
// before: the opaque box at 30 first, then the blended ones at 9 and 3.
TEST(DrawBatcher, BlendedItemsComeAfterTheOpaqueOnesFarthestFirst) {
  DrawBatcher batcher;
  batcher.build({item(Primitive::Box, {0, 0, 3}, {}, 0.5f), item(Primitive::Box, {0, 0, 30}), item(Primitive::Box, {0, 0, 9}, {}, 0.5f)},
                glm::vec3(0.0f), unitBounds);
  const auto& batches = batcher.batches();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_FALSE(batches[0].blended);
  EXPECT_TRUE(batches[1].blended);
  ASSERT_EQ(batches[1].instanceCount, 2u);
  EXPECT_EQ(position(batcher.instances()[batches[1].firstInstance]).z, 9.0f);
  EXPECT_EQ(position(batcher.instances()[batches[1].firstInstance + 1]).z, 3.0f);
}

TEST(DrawBatcher, MirroredItemsDrawApartBecauseTheirWindingTurnsOver) {
  DrawBatcher batcher;
  DrawItem mirrored = item(Primitive::Box, {0, 0, 5});
  // A negative scale on one axis reverses the order of a triangle's corners on screen, so
  // back-face culling needs the opposite setting, which one draw cannot mix.
  mirrored.model = glm::scale(mirrored.model, glm::vec3(-1, 1, 1));
  batcher.build({item(Primitive::Box, {1, 0, 5}), mirrored}, glm::vec3(0.0f), unitBounds);
  ASSERT_EQ(batcher.batches().size(), 2u);
  EXPECT_NE(batcher.batches()[0].mirrored, batcher.batches()[1].mirrored);
}

// Four separate reasons to drop an item: a scale of zero on one axis, a mesh primitive that names
// no mesh, zero alpha, and a bounds function that returns nothing.
TEST(DrawBatcher, ItemsThatCannotShowAreLeftOut) {
  DrawBatcher batcher;
  DrawItem flat = item(Primitive::Box, {0, 0, 5});
  flat.model = glm::scale(flat.model, glm::vec3(1, 0, 1));
  DrawItem noMesh = item(Primitive::Mesh, {0, 0, 5});
  DrawItem invisible = item(Primitive::Box, {0, 0, 5}, {}, 0.0f);
  DrawItem culled = item(Primitive::Box, {0, 0, 5});
  // Serves here only as a mark by which the bounds function below recognises the item to refuse.
  culled.castsShadow = false;
  batcher.build({flat, noMesh, invisible, culled}, glm::vec3(0.0f), [](const DrawItem& d) -> std::optional<glm::vec4> {
    if (!d.castsShadow) return std::nullopt;
    return glm::vec4(glm::vec3(d.model[3]), 1.0f);
  });
  EXPECT_TRUE(batcher.batches().empty());
  EXPECT_TRUE(batcher.instances().empty());
}

TEST(DrawBatcher, NormalScaleUndoesANonUniformScale) {
  DrawBatcher batcher;
  DrawItem slab = item(Primitive::Box, {0, 0, 5});
  slab.model = glm::scale(slab.model, glm::vec3(4, 0.5f, 2));
  batcher.build({slab}, glm::vec3(0.0f), unitBounds);
  const InstanceData& data = batcher.instances().at(0);
  // A normal tilted in the slab's local x/y keeps the right direction in the world: model * (n * normalScale).
  const glm::vec3 localNormal = glm::normalize(glm::vec3(1, 1, 0));
  // For scale (4, 0.5, 2) a factor in proportion to 1/s², that is (1/16, 4, 1/4), works: the
  // normal (1, 1, 0) becomes (1/16, 4, 0), and the model turns that into (1/4, 2, 0).
  const glm::vec3 scaled = localNormal * glm::vec3(data.normalScale);
  const glm::vec3 world = glm::normalize(glm::mat3(slab.model) * scaled);
  // The inverse transpose is the general rule for normals and gives the same (1/4, 2, 0); both are
  // normalised, so a dot product of 1 means equal directions.
  const glm::vec3 exact = glm::normalize(glm::transpose(glm::inverse(glm::mat3(slab.model))) * localNormal);
  EXPECT_NEAR(glm::dot(world, exact), 1.0f, 1e-5f);
}

TEST(DrawBatcher, ColoursArePassedInLinearLight) {
  DrawBatcher batcher;
  DrawItem grey = item(Primitive::Box, {0, 0, 5});
  grey.material.baseColour = {0.5f, 1.0f, 0.0f, 1.0f};
  batcher.build({grey}, glm::vec3(0.0f), unitBounds);
  const glm::vec4 colour = batcher.instances().at(0).linearColour;
  // 0.5 becomes 0.25, so the conversion squares the channel; the exact sRGB curve would give about
  // 0.214.
  EXPECT_FLOAT_EQ(colour.r, 0.25f);
  EXPECT_FLOAT_EQ(colour.g, 1.0f);
  EXPECT_FLOAT_EQ(colour.a, 1.0f);
}

}  // namespace
}  // namespace engine
