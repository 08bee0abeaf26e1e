#pragma once

#include "runtime/render/FrameView.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::testing_support {

// A view straight down from 12 m under a sun straight above, no fog, little
// ambient light: a caster above the camera, out of its sight, throws its
// shadow straight down onto the floor below, and world x grows to the right
// of the picture. The frame holds no items yet.
inline FrameView overheadSunView() {
  FrameView frame;
  frame.camera.positionMetres = {0, 12, 0};
  frame.camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  frame.camera.clear = CameraClear::SolidColour;
  frame.lighting.ambientIntensity = 0.2f;
  frame.lighting.fog.enabled = false;
  frame.lighting.sun.direction = {0.0f, -1.0f, 0.0f};
  frame.lighting.sun.intensity = 1.0f;
  return frame;
}

}  // namespace engine::testing_support
