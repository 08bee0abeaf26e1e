/*
 * Answers questions about a model's node tree by walking it. Name search and bounds both go
 * through the depth-first scene order, so a node that the roots don't reach is neither found nor
 * measured. Placing a node goes the other way, up its parent links.
 */
#include "platform/model/Model.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

std::vector<int> Model::sceneOrder() const {
  std::vector<int> order;
  // Pushed in reverse so that the first is popped first: roots 0 and 4, with 1 and 2 under 0, give
  // 0, 1, 2, 4.
  std::vector<int> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    const int index = stack.back();
    stack.pop_back();
    order.push_back(index);
    const ModelNode& node = nodes[static_cast<std::size_t>(index)];
    stack.insert(stack.end(), node.children.rbegin(), node.children.rend());
  }
  return order;
}

int Model::findNode(const std::string& name) const {
  for (int index : sceneOrder()) {
    if (nodes[static_cast<std::size_t>(index)].name == name) return index;
  }
  return -1;
}

Mat4 Model::nodeToModel(int node) const {
  Mat4 m(1.0f);
  for (int i = node; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent) {
    const ModelNode& n = nodes[static_cast<std::size_t>(i)];
    // Scale applies first, then rotation, then translation; each parent multiplies from the left.
    m = glm::translate(Mat4(1.0f), n.position) * glm::mat4_cast(n.rotation) * glm::scale(Mat4(1.0f), n.scale) * m;
  }
  return m;
}

void Model::computeBounds() {
  bounds_ = {};
  for (int i : sceneOrder()) {
    const int mesh = nodes[static_cast<std::size_t>(i)].mesh;
    if (mesh < 0) continue;
    const Mat4 toModel = nodeToModel(i);
    for (const auto& part : meshes[static_cast<std::size_t>(mesh)].parts) {
      for (const Vec3& p : part->positions) {
        // Transforming each vertex, not a box's corners, keeps the bounds tight under rotation.
        const Vec3 q = Vec3(toModel * Vec4(p, 1.0f));
        bounds_.min = glm::min(bounds_.min, q);
        bounds_.max = glm::max(bounds_.max, q);
      }
    }
  }
}

}  // namespace engine
