#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

enum class LightKind { Directional, Point, Spot };

// A light; directional and spot lights shine along their object's forward
// axis. Props switch lights by activating and deactivating their objects.
class Light : public Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  LightKind kind = LightKind::Point;
  Vec3 colour{1.0f, 0.9f, 0.6f};
  float intensity = 1.0f;
  float rangeMetres = 6.0f;
  // Spot lights: the full width of the lit cone; its edge fades over the outer fifth.
  float spotAngleDegrees = 50.0f;
};

}  // namespace engine
