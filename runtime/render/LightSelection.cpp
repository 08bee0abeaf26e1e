/*
 * Tests a light's sphere against an axis-aligned box by the box's nearest point; just touching
 * does not count.
 */
#include "runtime/render/LightSelection.h"

namespace engine {

bool lightReachesBox(glm::vec3 position, float rangeMetres, glm::vec3 boxMin, glm::vec3 boxMax) {
  const glm::vec3 nearest = glm::clamp(position, boxMin, boxMax);
  const glm::vec3 gap = position - nearest;
  return glm::dot(gap, gap) < rangeMetres * rangeMetres;
}

}  // namespace engine
