#pragma once

#include "runtime/render/DrawItem.h"

#include <string>

namespace engine {

// The built-in shapes, generated on the CPU (the renderer uploads each once),
// low-poly on purpose: the look wants it, and a software renderer shades every vertex on one thread.
// Triangles wind clockwise seen from outside, like caller-made meshes.
TriangleMesh makeBoxMesh();
TriangleMesh makeCylinderMesh(int segments = 12);
TriangleMesh makeSphereMesh(int segments = 12, int rings = 8);
TriangleMesh makeCapsuleMesh(int segments = 12, int ringsPerCap = 4);
TriangleMesh makePlaneMesh();
TriangleMesh makePrimitiveMesh(Primitive primitive);

// The radius of a sphere about the mesh's origin that holds all of it.
float boundingRadius(const TriangleMesh& mesh);

// Empty when the mesh is safe to draw; otherwise what is wrong with it
// (an index past the last vertex would read outside the vertex buffer).
std::string meshProblem(const TriangleMesh& mesh);

}  // namespace engine
