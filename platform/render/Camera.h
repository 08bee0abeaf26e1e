#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

// A view into the scene. Of the cameras that are live (object active,
// component enabled) the one with the highest depth renders; on a tie the
// later one in scene order wins, so a camera switched on over the main one
// (the end-of-level camera) takes the screen.
class Camera : public Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  float fieldOfViewDegrees = 60.0f;
  float nearClip = 0.1f;
  float farClip = 500.0f;
  float depth = 0.0f;
  Vec4 clearColour{0.55f, 0.75f, 0.95f, 1.0f};
};

}  // namespace engine
