#pragma once

#include <glm/glm.hpp>

#include <array>

namespace engine {

// An axis-aligned box: its lowest and highest corner.
struct WorldBox {
  glm::vec3 low{0.0f};
  glm::vec3 high{0.0f};

  std::array<glm::vec3, 8> corners() const {
    std::array<glm::vec3, 8> all;
    for (int i = 0; i < 8; ++i) all[i] = {(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z};
    return all;
  }
  // The box that holds this one placed by `model`.
  WorldBox placed(const glm::mat4& model) const {
    WorldBox box{glm::vec3(model[3]), glm::vec3(model[3])};
    const glm::vec3 centre = (low + high) * 0.5f, half = (high - low) * 0.5f;
    const glm::vec3 middle(model * glm::vec4(centre, 1.0f));
    const glm::vec3 reach = glm::abs(glm::vec3(model[0])) * half.x + glm::abs(glm::vec3(model[1])) * half.y +
                            glm::abs(glm::vec3(model[2])) * half.z;
    box.low = middle - reach;
    box.high = middle + reach;
    return box;
  }
};

}  // namespace engine
