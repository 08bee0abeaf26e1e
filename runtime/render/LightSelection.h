#pragma once

#include "runtime/render/SceneLighting.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// Whether a light of `rangeMetres` at `position` reaches into the box: beyond
// its range a light adds nothing.
bool lightReachesBox(glm::vec3 position, float rangeMetres, glm::vec3 boxMin, glm::vec3 boxMax);

// Of a frame's lights, those that reach into the box, in the frame's order:
// a draw within the box loops over these only and shades the same.
template <typename LightType>
std::vector<const LightType*> lightsReaching(const std::vector<const LightType*>& lights, glm::vec3 boxMin, glm::vec3 boxMax) {
  std::vector<const LightType*> reaching;
  for (const LightType* light : lights) {
    if (lightReachesBox(light->positionMetres, light->rangeMetres, boxMin, boxMax)) reaching.push_back(light);
  }
  return reaching;
}

}  // namespace engine
