#include "Assets/Scripts/cameras/OrbitCam.h"

#include "Assets/Scripts/cameras/ClampAngle.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/math/EulerAngles.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<OrbitCam>;
}  // namespace

void OrbitCam::registerType() {
  Reg("OrbitCam",
                       {Reg::field("target", &OrbitCam::target), Reg::field("distance", &OrbitCam::distance),
                        Reg::field("xSpeed", &OrbitCam::xSpeed), Reg::field("ySpeed", &OrbitCam::ySpeed),
                        Reg::field("yMinLimit", &OrbitCam::yMinLimit), Reg::field("yMaxLimit", &OrbitCam::yMaxLimit),
                        Reg::field("distanceMin", &OrbitCam::distanceMin),
                        Reg::field("distanceMax", &OrbitCam::distanceMax),
                        Reg::field("smoothTime", &OrbitCam::smoothTime)});
}


float OrbitCam::ClampAngle(float angle, float min, float max) { return clampAngle(angle, min, max); }

void OrbitCam::start() {
  // Angles read back lie in [0, 360): a camera placed looking slightly up
  // starts with a pitch near 360, which the clamp then turns into yMaxLimit.
  const engine::Vec3 angles = transform().eulerAngles();
  rotationYAxis_ = angles.y;
  rotationXAxis_ = angles.x;
  if (auto* body = object().getComponent<engine::Rigidbody>()) body->setFreezeRotation(true);
}

void OrbitCam::lateUpdate() {
  if (!target) return;
  rotationXAxis_ = ClampAngle(rotationXAxis_, yMinLimit, yMaxLimit);
  // Built from yaw and pitch alone, so any roll the camera had is dropped.
  const engine::Quat rotation = engine::EulerAngles::toRotation({rotationXAxis_, rotationYAxis_, 0.0f});
  transform().setRotation(rotation);
  transform().setPosition(target->transform().position() + rotation * engine::Vec3(0.0f, 0.0f, -distance));
}
