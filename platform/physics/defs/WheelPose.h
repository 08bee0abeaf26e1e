#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Where to draw one wheel. The wheel spins about its local X axis (the axle).
struct WheelPose {
  glm::vec3 positionMetres{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool touchesGround = false;
};

}  // namespace engine
