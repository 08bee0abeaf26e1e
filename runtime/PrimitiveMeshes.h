#pragma once

#include "runtime/DrawItem.h"

#include <string>

namespace engine {

// The built-in shapes, generated on the CPU (the renderer uploads each once).
// Triangles wind clockwise seen from outside, like caller-made meshes.
TriangleMesh makeBoxMesh();
TriangleMesh makeCylinderMesh(int segments = 24);
TriangleMesh makeSphereMesh(int segments = 24, int rings = 16);
TriangleMesh makeCapsuleMesh(int segments = 24, int ringsPerCap = 8);
TriangleMesh makePlaneMesh();
TriangleMesh makePrimitiveMesh(Primitive primitive);

// Empty when the mesh is safe to draw; otherwise what is wrong with it
// (an index past the last vertex would read outside the vertex buffer).
std::string meshProblem(const TriangleMesh& mesh);

}  // namespace engine
