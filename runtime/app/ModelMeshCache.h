#pragma once

#include <memory>
#include <unordered_map>

#include "platform/model/ModelParts.h"
#include "runtime/render/DrawItem.h"

namespace engine {

// The drawable copy of each loaded model part, made on first sight and kept
// while the part lives (a model lives as long as its world's library).
class ModelMeshCache {
 public:
  std::shared_ptr<const TriangleMesh> meshOf(const std::shared_ptr<const ModelPart>& part);

 private:
  struct Entry {
    std::weak_ptr<const ModelPart> part;
    std::shared_ptr<const TriangleMesh> mesh;
  };
  std::unordered_map<const ModelPart*, Entry> meshes_;
};

}  // namespace engine
