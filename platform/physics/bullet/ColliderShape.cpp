/*
 * Turns a collider definition into a Bullet shape in two steps: the definition is checked first,
 * and only one that passes reaches Bullet's constructors. Box, sphere and capsule shapes hold
 * their sizes themselves, while a mesh shape points into vertex and index copies kept in the same
 * object, which must therefore outlive any use of the shape.
 */
#include "platform/physics/bullet/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/physics/bullet/BulletMath.h"

namespace engine {
namespace {

// The finite test is needed for infinity, which would pass the comparison alone; NaN fails both.
bool isPositive(float value) { return std::isfinite(value) && value > 0.0f; }

bool isFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Why the definition cannot become a shape, or empty when it can.
std::string problemWith(const ColliderDef& def) {
  switch (def.shape) {
    case ColliderShapeType::Box: {
      const glm::vec3& h = def.boxHalfExtentsMetres;
      return isPositive(h.x) && isPositive(h.y) && isPositive(h.z) ? "" : "box half extents must be positive";
    }
    case ColliderShapeType::Sphere:
      return isPositive(def.sphereRadiusMetres) ? "" : "sphere radius must be positive";
    case ColliderShapeType::Capsule:
      return isPositive(def.capsuleRadiusMetres) && isPositive(def.capsuleHeightMetres)
                 ? ""
                 : "capsule radius and height must be positive";
    case ColliderShapeType::Mesh: {
      if (def.isTrigger) return "a mesh cannot be a trigger";
      if (def.meshIndices.empty() || def.meshIndices.size() % 3 != 0) {
        return "mesh indices must be a non-empty list of triangles";
      }
      const std::size_t vertexCount = def.meshVerticesMetres.size();
      if (!std::all_of(def.meshVerticesMetres.begin(), def.meshVerticesMetres.end(), isFinite)) {
        return "mesh vertices must be finite";
      }
      // This also refuses an empty vertex list, since no index is below a count of 0.
      const bool indicesInRange = std::all_of(def.meshIndices.begin(), def.meshIndices.end(),
                                              [vertexCount](std::uint32_t index) { return index < vertexCount; });
      return indicesInRange ? "" : "a mesh index is out of range";
    }
  }
  // Reached only by a value outside the enumerators, as every case above returns.
  return "unknown shape";
}

}  // namespace

std::unique_ptr<ColliderShape> ColliderShape::create(const ColliderDef& def) {
  if (const std::string problem = problemWith(def); !problem.empty()) {
    Log::shared().error("physics: collider " + std::to_string(def.userId) + " refused: " + problem);
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<ColliderShape> result(new ColliderShape());
  switch (def.shape) {
    case ColliderShapeType::Box:
      result->shape_ = std::make_unique<btBoxShape>(toBullet(def.boxHalfExtentsMetres));
      break;
    case ColliderShapeType::Sphere:
      result->shape_ = std::make_unique<btSphereShape>(def.sphereRadiusMetres);
      break;
    case ColliderShapeType::Capsule: {
      // Bullet's capsule height is the straight part between the caps' centres.
      const float radius = def.capsuleRadiusMetres;
      // With radius 0.5 and height 2 the straight part is 1. Height 0.6 would give -0.4, so it is
      // held at 0 and the capsule becomes a sphere 1 metre tall.
      const float straightPart = std::max(0.0f, def.capsuleHeightMetres - 2.0f * radius);
      result->shape_ = std::make_unique<btCapsuleShape>(radius, straightPart);
      break;
    }
    case ColliderShapeType::Mesh:
      result->buildMesh(def);
      break;
  }
  return result;
}

// Defined here, where the Bullet types are complete, because the header only declares them.
// Members go in reverse order of declaration: the shape, the mesh arrays, then the vectors they
// point into.
ColliderShape::~ColliderShape() = default;

// Both vectors must be full before data() is taken, because later growth could move their storage
// and leave Bullet with dangling pointers.
void ColliderShape::buildMesh(const ColliderDef& def) {
  meshVertices_.reserve(def.meshVerticesMetres.size() * 3);
  for (const glm::vec3& v : def.meshVerticesMetres) meshVertices_.insert(meshVertices_.end(), {v.x, v.y, v.z});
  meshIndices_.assign(def.meshIndices.begin(), def.meshIndices.end());
  meshArrays_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(meshIndices_.size() / 3), meshIndices_.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(def.meshVerticesMetres.size()), meshVertices_.data(), static_cast<int>(3 * sizeof(float)));
  shape_ = std::make_unique<btBvhTriangleMeshShape>(meshArrays_.get(), true);
}

}  // namespace engine
