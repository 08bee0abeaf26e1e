#pragma once

#include <memory>

#include "platform/physics/defs/PhysicsHandle.h"
#include "platform/physics/defs/VehicleDef.h"
#include "platform/physics/defs/WheelPose.h"

class btRaycastVehicle;
class btRigidBody;

namespace engine {

class BulletWorld;
class VehicleRaycaster;

// A car: a Bullet raycast vehicle on a dynamic chassis body. The inputs stay
// as set until set again; each step turns them into wheel forces.
class RaycastVehicle {
 public:
  RaycastVehicle(BulletWorld& bullet, BodyId chassisId, btRigidBody& chassis, const VehicleDef& def);
  ~RaycastVehicle();
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  // Positive drives forward (+Z of the chassis). Clamped to the definition's
  // maximum, and cut while the car is at its top speed in that direction.
  void setEngineForce(float newtons);
  // Spread over the four wheels; clamped to the definition's maximum.
  void setBrakeForce(float newtons);
  // Of the front wheels: positive turns a car facing +Z towards +X.
  void setSteering(float radians);

  // Along the chassis' forward axis; negative when reversing.
  float speedKmh() const;
  BodyId chassis() const { return chassisId_; }
  const VehicleDef& def() const { return def_; }
  static constexpr int wheelCount() { return 4; }
  WheelPose wheel(int index) const;

  // Before each step.
  void applyInputs(float dtSeconds);

 private:
  bool isDriven(int wheel) const;

  BodyId chassisId_;
  btRigidBody& chassis_;
  BulletWorld& bullet_;
  VehicleDef def_;
  std::unique_ptr<VehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  float engineForceNewtons_ = 0.0f;
  float brakeForceNewtons_ = 0.0f;
  float steeringRadians_ = 0.0f;
};

}  // namespace engine
