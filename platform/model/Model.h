#pragma once

#include <string>
#include <vector>

#include "platform/model/ModelParts.h"

namespace engine {

// A loaded model: its node hierarchy, meshes and materials, already in the
// game's coordinates (x right, y up, z forward). Immutable once loaded.
class Model {
 public:
  std::string source;  // the name it was loaded by, for messages
  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // nodes of the default scene without a parent
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;

  // The nodes of the scene, depth first from the roots.
  std::vector<int> sceneOrder() const;
  // The first node of that name (depth first from the roots), or -1.
  int findNode(const std::string& name) const;
  // Where the node sits relative to the model's origin.
  Mat4 nodeToModel(int node) const;
  // The box around every mesh of the model, in the model's space.
  const ModelBounds& bounds() const { return bounds_; }
  // Computes bounds(); the reader calls it once the model is complete.
  void computeBounds();

 private:
  ModelBounds bounds_;
};

}  // namespace engine
