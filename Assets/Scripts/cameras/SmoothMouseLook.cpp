/*
 * Rewrites the object's local rotation every frame from the rotation saved in start and two
 * clamped angles. start must run before update, since the saved rotation is the base of each
 * result and nothing is added up from frame to frame. axes picks whether yaw, pitch or both are
 * applied.
 */
#include "Assets/Scripts/cameras/SmoothMouseLook.h"

#include "Assets/Scripts/cameras/ClampAngle.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/math/EulerAngles.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<SmoothMouseLook>;

constexpr engine::Vec3 kPitchDownAxis{1.0f, 0.0f, 0.0f};
}  // namespace

void SmoothMouseLook::registerType() {
  Reg("SmoothMouseLook", {Reg::field("axes", &SmoothMouseLook::axes),
                                           Reg::field("sensitivityX", &SmoothMouseLook::sensitivityX),
                                           Reg::field("sensitivityY", &SmoothMouseLook::sensitivityY),
                                           Reg::field("minimumX", &SmoothMouseLook::minimumX),
                                           Reg::field("maximumX", &SmoothMouseLook::maximumX),
                                           Reg::field("minimumY", &SmoothMouseLook::minimumY),
                                           Reg::field("maximumY", &SmoothMouseLook::maximumY)});
}


float SmoothMouseLook::ClampAngle(float angle, float min, float max) { return clampAngle(angle, min, max); }

void SmoothMouseLook::start() {
  // Keeps physics from turning the body between the rewrites in update.
  if (auto* body = object().getComponent<engine::Rigidbody>()) body->setFreezeRotation(true);
  originalRotation_ = transform().localRotation();
}

void SmoothMouseLook::update() {
  using engine::EulerAngles;
  switch (axes) {
    case RotationAxes::MouseXAndY: {
      // The clamped value is stored back, so the angle itself stays within the limits.
      rotationX_ = ClampAngle(rotationX_, minimumX, maximumX);
      rotationY_ = ClampAngle(rotationY_, minimumY, maximumY);
      const engine::Quat yaw = EulerAngles::angleAxis(rotationX_, engine::kWorldUp);
      const engine::Quat pitch = EulerAngles::angleAxis(rotationY_, -kPitchDownAxis);
      // The order matters: yaw turns about the starting up axis and pitch about the right axis
      // already yawed, so the two together add no roll relative to the start.
      transform().setLocalRotation(originalRotation_ * yaw * pitch);
      break;
    }
    case RotationAxes::MouseX:
      rotationX_ = ClampAngle(rotationX_, minimumX, maximumX);
      transform().setLocalRotation(originalRotation_ * EulerAngles::angleAxis(rotationX_, engine::kWorldUp));
      break;
    default:  // MouseY
      rotationY_ = ClampAngle(rotationY_, minimumY, maximumY);
      // A negative angle about the pitch-down axis is the same turn as the positive angle about
      // the negated axis above: positive rotationY_ looks up in both.
      transform().setLocalRotation(originalRotation_ * EulerAngles::angleAxis(-rotationY_, kPitchDownAxis));
      break;
  }
}
