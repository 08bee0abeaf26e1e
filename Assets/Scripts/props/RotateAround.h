#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace engine {
class SceneObject;
}

// Circles its object about the vertical line through where `target` stood
// when it started, 20 x `speedMod` degrees per second clockwise seen from
// above, always facing that centre. The centre does not follow the target.
class RotateAround : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::SceneObject* target = nullptr;
  float speedMod = 10.0f;
  engine::Vec3 point{0.0f};

  static constexpr float kDegreesPerSecondPerSpeedMod = 20.0f;

  void start() override;
  void update() override;

 private:
  bool hasCentre_ = false;  // a target was there to take the centre from
};
