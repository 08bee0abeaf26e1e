#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Part of the window a camera draws into, as fractions of the drawable size,
// measured from the bottom-left corner (the game's camera rectangles use that origin).
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
  bool operator==(const ViewportRect&) const = default;
};

enum class CameraClear {
  Sky,          // vertical gradient from the horizon colour to the zenith colour
  SolidColour,  // clearColour only
  DepthOnly,    // keep what an earlier camera drew, clear depth only
};

// One camera of a frame. World axes: x right, y up, z forward (left-handed);
// the camera looks along its local +z, a positive yaw turns +z towards +x.
struct FrameCamera {
  glm::vec3 positionMetres{0.0f, 5.0f, -10.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float verticalFovDegrees = 60.0f;
  float nearClipMetres = 0.3f;
  float farClipMetres = 1000.0f;
  CameraClear clear = CameraClear::Sky;
  // The solid clear colour, and the sky's colour straight up (sRGB, 0..1).
  glm::vec4 clearColour{0.42f, 0.66f, 0.93f, 1.0f};
  // The sky's colour at the horizon; fog fades towards it too.
  glm::vec4 horizonColour{0.80f, 0.89f, 0.97f, 1.0f};
  ViewportRect viewport;
  bool operator==(const FrameCamera&) const = default;
};

}  // namespace engine
