#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

// Swings a figure's limbs by how fast its object moves over the ground, so
// whatever moves it (a waypoint mover, a cut-scene's track) makes it walk:
// the legs swing in turn, one full cycle per `strideMetres` covered, the
// arms against them, each leg's first child (the lower leg) bending as it
// swings back and each arm's first child (the forearm) bending a little
// forward. The swing grows with the speed up to `fullSwingSpeed` and eases
// out when the figure stops, back to the rest pose. Limbs are named by their
// paths below the object; the defaults are the civilian model's.
class WalkCycle : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  std::string leftLeg = "Civilian/Hips/LeftUpperLeg";
  std::string rightLeg = "Civilian/Hips/RightUpperLeg";
  std::string leftArm = "Civilian/Hips/Spine/LeftUpperArm";
  std::string rightArm = "Civilian/Hips/Spine/RightUpperArm";
  // Ground covered by one full cycle (a step with each foot), metres.
  float strideMetres = 1.4f;
  // How far a leg swings either way at full speed; the arms swing less.
  float swingDegrees = 26.0f;
  // At this speed and above the swing is full, metres per second.
  float fullSwingSpeed = 1.0f;

  void start() override;
  void update() override;

  // How much of the full swing the figure walks with now, 0 (standing) to 1.
  float swing() const { return swing_; }

 private:
  void pose();

  engine::Vec3 lastPosition_{0.0f};
  // Where in the cycle the legs are, radians.
  float phase_ = 0.0f;
  float swing_ = 0.0f;
};
