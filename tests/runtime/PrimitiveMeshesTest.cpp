/*
 * Tests shape geometry and mesh validation on plain vertex data, without a window. Each built-in
 * shape is generated afresh for every check and tested for validity, extent and winding. The
 * second half spoils a sound triangle in one way per case and compares meshProblem's text exactly,
 * so rewording a message there means changing it here. An empty string stands for a sound mesh in
 * both halves.
 */
#include "runtime/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace engine {
namespace {

struct ShapeCase {
  std::string name;
  Primitive primitive;
  glm::vec3 halfExtent;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class Shapes : public testing::TestWithParam<ShapeCase> {};

// The extent is the largest distance from the origin on each axis, so position counts as well as
// size: a box from -0.4 to 0.6 in x measures 0.6 and fails against 0.5.
TEST_P(Shapes, AreSoundAndOfTheirDocumentedSize) {
  const TriangleMesh mesh = makePrimitiveMesh(GetParam().primitive);
  EXPECT_EQ(meshProblem(mesh), "");
  glm::vec3 extent(0.0f);
  for (const glm::vec3& p : mesh.positions) extent = glm::max(extent, glm::abs(p));
  EXPECT_NEAR(extent.x, GetParam().halfExtent.x, 1e-4f);
  EXPECT_NEAR(extent.y, GetParam().halfExtent.y, 1e-4f);
  EXPECT_NEAR(extent.z, GetParam().halfExtent.z, 1e-4f);
}

TEST_P(Shapes, EveryTriangleWindsClockwiseSeenFromOutside) {
  const TriangleMesh mesh = makePrimitiveMesh(GetParam().primitive);
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // In these left-handed axes, cross(b - a, c - a) points out of a face whose corners run clockwise.
    const glm::vec3 facing = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    // Corner normals of a round shape differ from the face's own direction. Their sum leans to the
    // outer side, and its length does not matter because just the sign of the dot product is
    // tested.
    const glm::vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    ASSERT_GT(glm::dot(facing, normal), 0.0f) << GetParam().name << " triangle " << i / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, Shapes,
                         testing::Values(ShapeCase{"Box", Primitive::Box, {0.5f, 0.5f, 0.5f}},
                                         ShapeCase{"Sphere", Primitive::Sphere, {0.5f, 0.5f, 0.5f}},
                                         ShapeCase{"Cylinder", Primitive::Cylinder, {0.5f, 1.0f, 0.5f}},
                                         ShapeCase{"Capsule", Primitive::Capsule, {0.5f, 1.0f, 0.5f}},
                                         ShapeCase{"Plane", Primitive::Plane, {5.0f, 0.0f, 5.0f}}),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// Seen from -z the corners run bottom-left, top-left, bottom-right, which is clockwise and agrees
// with the normals. It has no texture coordinates, and the "Sound" case shows that this is
// allowed.
TriangleMesh triangle() {
  TriangleMesh mesh;
  mesh.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  mesh.normals.assign(3, glm::vec3(0, 0, -1));
  mesh.indices = {0, 1, 2};
  return mesh;
}

struct ProblemCase {
  std::string name;
  TriangleMesh mesh;
  std::string problem;
};

void PrintTo(const ProblemCase& c, std::ostream* out) { *out << c.name; }

class MeshProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(MeshProblems, AreFoundBeforeTheMeshReachesTheGpu) { EXPECT_EQ(meshProblem(GetParam().mesh), GetParam().problem); }

// Every case starts from its own fresh triangle, so it carries a single fault. A plain function
// pointer is enough because the lambdas capture nothing.
ProblemCase withProblem(std::string name, void (*spoil)(TriangleMesh&), std::string problem) {
  TriangleMesh mesh = triangle();
  spoil(mesh);
  return {std::move(name), std::move(mesh), std::move(problem)};
}

INSTANTIATE_TEST_SUITE_P(
    CallerMeshes, MeshProblems,
    testing::Values(withProblem("Sound", [](TriangleMesh&) {}, ""),
                    withProblem("Empty", [](TriangleMesh& m) { m = {}; }, "it has no triangles"),
                    withProblem("IndexPastTheEnd", [](TriangleMesh& m) { m.indices[2] = 3; }, "index 3 is past its last vertex"),
                    withProblem("HalfATriangle", [](TriangleMesh& m) { m.indices.push_back(0); },
                                "its index count is not a multiple of 3"),
                    withProblem("MissingNormal", [](TriangleMesh& m) { m.normals.pop_back(); },
                                "it has not one normal per position"),
                    withProblem("ShortUvs", [](TriangleMesh& m) { m.uvs = {{0, 0}}; },
                                "it has not one texture coordinate per position")),
    [](const testing::TestParamInfo<ProblemCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
