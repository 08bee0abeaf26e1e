/*
 * Builds the built-in shapes as indexed triangle lists around the origin and checks any mesh
 * before it is drawn. Round shapes sweep a profile through addLathe, and the cylinder is closed
 * with addDisc; box and plane go through addQuad. All of them end in addTriangle, which reads
 * positions back from the mesh, so vertices have to be added before the triangles that use them.
 */
#include "runtime/render/PrimitiveMeshes.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

// The three arrays grow in step, so the one index returned serves position, normal and texture
// coordinate alike.
std::uint32_t addVertex(TriangleMesh& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
  return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Adds the triangle a-b-c so that it faces `outward`, whatever order the
// corners came in; keeps the winding rule in one place.
void addTriangle(TriangleMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
  const glm::vec3 pa = mesh.positions[a];
  const glm::vec3 facing = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
  // Swapping two corners turns the cross product round; a dot product of exactly zero leaves the
  // order as given.
  if (glm::dot(facing, outward) < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A quad of four corners in order around its edge.
void addQuad(TriangleMesh& mesh, const std::uint32_t corner[4], glm::vec3 outward) {
  // Both halves share the diagonal from corner 0 to corner 2, so the corners may run either way
  // round but must not cross over.
  addTriangle(mesh, corner[0], corner[1], corner[2], outward);
  addTriangle(mesh, corner[0], corner[2], corner[3], outward);
}

// A surface of revolution about y: `profile(t)` gives (radius, height) and
// `normalAt(t)` the profile's outward normal in (radial, y), for t from 0 (bottom) to 1 (top).
template <typename Profile, typename Normal>
void addLathe(TriangleMesh& mesh, int segments, int rows, Profile profile, Normal normalAt) {
  // Indices count from here, so a lathe can be added to a mesh that already holds vertices.
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (int row = 0; row <= rows; ++row) {
    const float t = static_cast<float>(row) / static_cast<float>(rows);
    const glm::vec2 p = profile(t);
    const glm::vec2 n = normalAt(t);
    // One vertex more than there are segments: the last lies on the first but has u = 1 instead of
    // 0, or the final segment would run the whole texture backwards.
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float angle = u * glm::two_pi<float>();
      const glm::vec3 radial{std::sin(angle), 0.0f, std::cos(angle)};
      addVertex(mesh, radial * p.x + glm::vec3(0.0f, p.y, 0.0f), glm::normalize(radial * n.x + glm::vec3(0.0f, n.y, 0.0f)),
                {u, t});
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (int row = 0; row < rows; ++row) {
    for (int s = 0; s < segments; ++s) {
      // With 12 segments the stride is 13, so row 1, segment 2 starts at first + 15 and its quad
      // is 15, 16, 29, 28 past first.
      const std::uint32_t a = first + static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(s);
      const std::uint32_t quad[4] = {a, a + 1, a + stride + 1, a + stride};
      const glm::vec3 middle = (mesh.positions[a] + mesh.positions[a + stride + 1]) * 0.5f;
      glm::vec3 outward = mesh.normals[a] + mesh.normals[a + stride + 1];
      // Opposed normals can cancel out and give no direction; the quad's middle, seen from the
      // origin, then stands in for it.
      if (glm::dot(outward, outward) < 1e-8f) outward = middle;
      // Degenerate quads at the poles have three distinct corners at most; skip the zero-area half.
      const glm::vec3 p0 = mesh.positions[quad[0]], p1 = mesh.positions[quad[1]];
      const glm::vec3 p2 = mesh.positions[quad[2]], p3 = mesh.positions[quad[3]];
      // In the bottom row of a sphere the first two corners coincide, so this half is dropped and
      // the other one alone closes the pole.
      if (glm::length(glm::cross(p1 - p0, p2 - p0)) > 1e-9f) addTriangle(mesh, quad[0], quad[1], quad[2], outward);
      if (glm::length(glm::cross(p2 - p0, p3 - p0)) > 1e-9f) addTriangle(mesh, quad[0], quad[2], quad[3], outward);
    }
  }
}

// The rim has its own vertices even where a lathe ends at the same place: the flat normal differs
// from the side's, which keeps the edge hard.
void addDisc(TriangleMesh& mesh, int segments, float y, glm::vec3 normal) {
  const std::uint32_t centre = addVertex(mesh, {0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (int s = 0; s <= segments; ++s) {
    const float angle = static_cast<float>(s) / static_cast<float>(segments) * glm::two_pi<float>();
    const glm::vec2 c{std::sin(angle), std::cos(angle)};
    // Moves the unit circle from -1..1 to 0..1: the rim point at angle 0, (0, 1), gets the texture
    // coordinate (0.5, 1).
    addVertex(mesh, {c.x * 0.5f, y, c.y * 0.5f}, normal, c * 0.5f + 0.5f);
  }
  for (int s = 0; s < segments; ++s) {
    addTriangle(mesh, centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s) + 1, normal);
  }
}

}  // namespace

// Each face has four vertices of its own, 24 in all, because the normals differ at shared corners.
TriangleMesh makeBoxMesh() {
  TriangleMesh mesh;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Texture axes: x and z on the top and bottom; on the sides u runs
    // horizontally and v up, so a texture stands upright and a long box's
    // sides and top all repeat along its length.
    const bool flat = std::abs(n.y) > 0.5f;
    // Turning the normal a quarter about y gives a horizontal axis within the face: for +x, u runs
    // along -z.
    const glm::vec3 u = flat ? glm::vec3(1, 0, 0) : glm::vec3(n.z, 0, -n.x);
    const glm::vec3 v = flat ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    std::uint32_t corner[4];
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
      // On the +x face, uv (1, 0) becomes s = (1, -1), which puts the corner at (0.5, -0.5, -0.5).
      const glm::vec2 s = uv[i] * 2.0f - 1.0f;
      corner[i] = addVertex(mesh, (n + u * s.x + v * s.y) * 0.5f, n, uv[i]);
    }
    addQuad(mesh, corner, n);
  }
  return mesh;
}

// Radius 0.5 and height from -1 to 1. One row is enough for the straight side, whose normals have
// no vertical part.
TriangleMesh makeCylinderMesh(int segments) {
  TriangleMesh mesh;
  addLathe(
      mesh, segments, 1, [](float t) { return glm::vec2(0.5f, t * 2.0f - 1.0f); },
      [](float) { return glm::vec2(1.0f, 0.0f); });
  addDisc(mesh, segments, 1.0f, {0, 1, 0});
  addDisc(mesh, segments, -1.0f, {0, -1, 0});
  return mesh;
}

TriangleMesh makeSphereMesh(int segments, int rings) {
  TriangleMesh mesh;
  addLathe(
      mesh, segments, rings,
      [](float t) {
        // The polar angle starts at the bottom pole: t = 0 gives height -0.5, t = 0.5 the equator
        // with radius 0.5, t = 1 the top.
        const float polar = t * glm::pi<float>();
        return glm::vec2(std::sin(polar) * 0.5f, -std::cos(polar) * 0.5f);
      },
      [](float t) {
        const float polar = t * glm::pi<float>();
        return glm::vec2(std::sin(polar), -std::cos(polar));
      });
  return mesh;
}

// Two half spheres of radius 0.5, moved apart by half a unit each way, so the whole reaches from
// -1 to 1. Needs at least one ring per cap, since the polar angle is divided by that count.
TriangleMesh makeCapsuleMesh(int segments, int ringsPerCap) {
  // Rows: the lower cap's rings, one straight band, the upper cap's rings.
  const int rows = ringsPerCap * 2 + 1;
  const auto polarOf = [ringsPerCap, rows](float t) {
    // Rounding recovers the whole row number from t, which addLathe made by dividing by the same
    // count.
    const int row = static_cast<int>(std::lround(t * static_cast<float>(rows)));
    // With 4 rings per cap, rows 4 and 5 both give cap row 4, the equator; lift puts one at -0.5
    // and the other at 0.5, and the band lies between.
    const int capRow = row <= ringsPerCap ? row : row - 1;  // the band repeats the equator
    return static_cast<float>(capRow) / static_cast<float>(ringsPerCap * 2) * glm::pi<float>();
  };
  const auto lift = [ringsPerCap, rows](float t) {
    const int row = static_cast<int>(std::lround(t * static_cast<float>(rows)));
    return row <= ringsPerCap ? -0.5f : 0.5f;
  };
  TriangleMesh mesh;
  addLathe(
      mesh, segments, rows,
      [&](float t) {
        const float polar = polarOf(t);
        return glm::vec2(std::sin(polar) * 0.5f, -std::cos(polar) * 0.5f + lift(t));
      },
      [&](float t) {
        // The normal leaves lift out: moving a half sphere does not turn its surface.
        const float polar = polarOf(t);
        return glm::vec2(std::sin(polar), -std::cos(polar));
      });
  return mesh;
}

// A 10 by 10 square at height 0 that faces up only.
TriangleMesh makePlaneMesh() {
  TriangleMesh mesh;
  std::uint32_t corner[4];
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) corner[i] = addVertex(mesh, {(uv[i].x - 0.5f) * 10.0f, 0.0f, (uv[i].y - 0.5f) * 10.0f}, {0, 1, 0}, uv[i]);
  addQuad(mesh, corner, {0, 1, 0});
  return mesh;
}

TriangleMesh makePrimitiveMesh(Primitive primitive) {
  switch (primitive) {
    case Primitive::Box: return makeBoxMesh();
    case Primitive::Cylinder: return makeCylinderMesh();
    case Primitive::Sphere: return makeSphereMesh();
    case Primitive::Capsule: return makeCapsuleMesh();
    case Primitive::Plane: return makePlaneMesh();
    // Mesh has no built-in shape and gives an empty mesh.
    case Primitive::Mesh: break;
  }
  return {};
}

// Measured from the origin, not from the middle of the vertices, so an off-centre mesh gets a
// larger sphere. The cylinder's is the root of 0.25 + 1, about 1.12; an empty mesh gives 0.
float boundingRadius(const TriangleMesh& mesh) {
  float radius = 0.0f;
  for (const glm::vec3& p : mesh.positions) radius = std::max(radius, glm::length(p));
  return radius;
}

// Reports the first problem found. Normals are required and texture coordinates optional; colours
// and materials come together or not at all.
std::string meshProblem(const TriangleMesh& mesh) {
  if (mesh.positions.empty() || mesh.indices.empty()) return "it has no triangles";
  if (mesh.indices.size() % 3 != 0) return "its index count is not a multiple of 3";
  if (mesh.normals.size() != mesh.positions.size()) return "it has not one normal per position";
  if (!mesh.uvs.empty() && mesh.uvs.size() != mesh.positions.size()) return "it has not one texture coordinate per position";
  const bool ownMaterials = !mesh.vertexColours.empty() || !mesh.vertexMaterials.empty();
  if (ownMaterials && (mesh.vertexColours.size() != mesh.positions.size() || mesh.vertexMaterials.size() != mesh.positions.size()))
    return "it has not one colour and material per position";
  for (std::uint32_t index : mesh.indices) {
    // With 4 vertices the last valid index is 3, so 4 is refused.
    if (index >= mesh.positions.size()) return "index " + std::to_string(index) + " is past its last vertex";
  }
  return {};
}

}  // namespace engine
