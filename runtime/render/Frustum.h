#pragma once

#include <glm/glm.hpp>

#include <array>

namespace engine {

// The six planes of a view volume, taken from its view-projection matrix
// (perspective or orthographic, OpenGL's -1..1 depth), for culling.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);

  // False only when the sphere lies wholly outside; a sphere that merely
  // straddles a corner may pass, which costs a draw, never a missing object.
  bool intersectsSphere(glm::vec3 centre, float radius) const;
  // The same for the volume a sphere sweeps moving by `sweep`: whether the
  // shadow an object casts along `sweep` can reach into the view.
  bool intersectsSweptSphere(glm::vec3 centre, float radius, glm::vec3 sweep) const;

 private:
  std::array<glm::vec4, 6> planes_{};
};

}  // namespace engine
