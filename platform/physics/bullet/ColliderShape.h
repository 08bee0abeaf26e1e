#pragma once

#include <memory>
#include <vector>

#include "platform/physics/defs/ColliderDef.h"

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace engine {

// The Bullet shape of one collider, with the mesh data it points into.
class ColliderShape {
 public:
  // Null, with an error line, when the sizes or the mesh are unusable.
  static std::unique_ptr<ColliderShape> create(const ColliderDef& def);
  ~ColliderShape();

  btCollisionShape& shape() const { return *shape_; }

 private:
  ColliderShape() = default;
  void buildMesh(const ColliderDef& def);

  std::vector<float> meshVertices_;
  std::vector<int> meshIndices_;
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays_;
  std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace engine
