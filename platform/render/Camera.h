#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

class World;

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

  // Where a world point appears on a full-window view of `screenSizePx`:
  // x, y in pixels from the top-left, z its depth along the view direction in
  // metres. A point behind the camera (z <= 0) is projected as if mirrored in
  // front of it, so x and y still tell on which side it lies.
  Vec3 worldToScreenPoint(const Vec3& worldPoint, const Vec2& screenSizePx) const;

  // The camera that renders the world now, by the rule above; nullptr with none live.
  static const Camera* rendering(const World& world);

 protected:
  void onLiveChanged(bool live) override;
};

}  // namespace engine
