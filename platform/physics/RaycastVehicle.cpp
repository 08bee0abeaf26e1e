/*
 * Runs a four-wheeled car as a Bullet action of the physics world, so Bullet updates it inside its
 * own step. The setters only store checked and clamped inputs; applyInputs later splits them into
 * engine force, brake impulse and steering for each wheel, so it must run before the step that
 * should feel them. The top-speed cut reads the speed back from the chassis body, which makes each
 * step's force depend on the motion the previous one left.
 */
#include "platform/physics/RaycastVehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/bullet/VehicleRaycaster.h"

namespace engine {
namespace {

// Wheels 0 and 1 are the front axle, so the definition has to list its front connection points
// first. Steering and the choice of driven wheels both rest on this order.
constexpr int kFrontWheels = 2;

// NaN or infinity would poison the whole simulation, so such input is
// refused rather than handed to Bullet.
float finiteOrZero(float value, const char* input) {
  // This has to come before the callers' std::clamp, which would pass NaN through because its
  // comparisons with NaN are false. Infinity also becomes 0 here, not the limit.
  if (std::isfinite(value)) return value;
  Log::shared().error(std::string("physics: vehicle ") + input + " is not a finite number; using 0");
  return 0.0f;
}

}  // namespace

RaycastVehicle::RaycastVehicle(BulletWorld& bullet, BodyId chassisId, btRigidBody& chassis, const VehicleDef& def)
    : chassisId_(chassisId),
      chassis_(chassis),
      bullet_(bullet),
      def_(def),
      raycaster_(std::make_unique<VehicleRaycaster>(bullet.world(), bullet.broadphase(), chassis)) {
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = def_.suspensionStiffnessPerSecondSquared;
  tuning.m_suspensionCompression = def_.suspensionCompressionDampingPerSecond;
  tuning.m_suspensionDamping = def_.suspensionRelaxationDampingPerSecond;
  // Bullet takes the travel in centimetres, so 0.3 m is passed as 30.
  tuning.m_maxSuspensionTravelCm = def_.suspensionTravelMetres * 100.0f;
  tuning.m_frictionSlip = def_.frictionSlip;
  tuning.m_maxSuspensionForce = def_.maxSuspensionForceNewtons;
  // The vehicle keeps plain pointers to the chassis and the raycaster. raycaster_ is declared
  // before vehicle_, so it is destroyed after it.
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis_, raycaster_.get());
  // Chassis space: X right-hand axle index, Y up, Z forward.
  vehicle_->setCoordinateSystem(0, 1, 2);
  const btVector3 down(0, -1, 0);
  // With +Y up and +Z forward, Bullet wants the axle along -X.
  const btVector3 axle(-1, 0, 0);
  for (int i = 0; i < wheelCount(); ++i) {
    btWheelInfo& wheel =
        vehicle_->addWheel(toBullet(def_.wheelConnectionPointsMetres[i]), down, axle, def_.suspensionRestLengthMetres,
                           def_.wheelRadiusMetres, tuning, i < kFrontWheels);
    wheel.m_rollInfluence = def_.rollInfluence;
  }
  bullet_.world().addAction(vehicle_.get());
}

// The world holds a plain pointer to the action, so it is taken out before vehicle_ is freed; the
// next step would otherwise call a dead object. The Bullet world must therefore outlive the
// vehicle.
RaycastVehicle::~RaycastVehicle() { bullet_.world().removeAction(vehicle_.get()); }

void RaycastVehicle::setEngineForce(float newtons) {
  const float limit = def_.maxEngineForceNewtons;
  engineForceNewtons_ = std::clamp(finiteOrZero(newtons, "engine force"), -limit, limit);
}

void RaycastVehicle::setBrakeForce(float newtons) {
  brakeForceNewtons_ = std::clamp(finiteOrZero(newtons, "brake force"), 0.0f, def_.maxBrakeForceNewtons);
}

void RaycastVehicle::setSteering(float radians) {
  const float limit = def_.maxSteeringRadians;
  steeringRadians_ = std::clamp(finiteOrZero(radians, "steering"), -limit, limit);
}

float RaycastVehicle::speedKmh() const {
  // Column 2 of the basis is the chassis' +Z in world space. The dot product drops sideways and
  // vertical motion, and 10 m/s straight ahead gives 36 km/h.
  const btVector3 forward = chassis_.getWorldTransform().getBasis().getColumn(2);
  return chassis_.getLinearVelocity().dot(forward) * 3.6f;
}

WheelPose RaycastVehicle::wheel(int index) const {
  if (index < 0 || index >= wheelCount()) {
    Log::shared().error("physics: vehicle has no wheel " + std::to_string(index));
    return {};
  }
  const btWheelInfo& wheel = vehicle_->getWheelInfo(index);
  return {toGlm(wheel.m_worldTransform.getOrigin()), toGlm(wheel.m_worldTransform.getRotation()),
          wheel.m_raycastInfo.m_isInContact};
}

bool RaycastVehicle::isDriven(int wheel) const {
  const bool front = wheel < kFrontWheels;
  // With front drive, wheel 0 gives true == true and is driven, while wheel 2 gives true == false
  // and is not. A drive that is neither All nor Front gets the rear wheels.
  return def_.drive == VehicleDrive::All || (def_.drive == VehicleDrive::Front) == front;
}

void RaycastVehicle::applyInputs(float dtSeconds) {
  const float speed = speedKmh();
  const bool atTopSpeed = (engineForceNewtons_ > 0.0f && speed >= def_.maxSpeedKmh) ||
                          (engineForceNewtons_ < 0.0f && speed <= -def_.maxReverseSpeedKmh);
  // The idle brake below tests this cut force, not the input, so rolling resistance also acts
  // while the car is held at top speed.
  const float engineForce = atTopSpeed ? 0.0f : engineForceNewtons_;
  const int drivenWheels = def_.drive == VehicleDrive::All ? wheelCount() : wheelCount() / 2;
  // Bullet's brake is the most impulse a wheel may spend per step stopping
  // its roll, so a force becomes force x step / wheels. (Bullet ignores it
  // on a wheel that the engine drives.)
  const float idleBrake = engineForce == 0.0f ? def_.rollingResistanceNewtons : 0.0f;
  const float brakeNewtons = brakeForceNewtons_ > 0.0f ? brakeForceNewtons_ : idleBrake;
  // For example, 4000 N over a 0.02 s step is 80 N s, or 20 for each of the four wheels.
  const float brakeImpulse = brakeNewtons * dtSeconds / static_cast<float>(wheelCount());
  for (int i = 0; i < wheelCount(); ++i) {
    vehicle_->applyEngineForce(isDriven(i) ? engineForce / static_cast<float>(drivenWheels) : 0.0f, i);
    vehicle_->setBrake(brakeImpulse, i);
    vehicle_->setSteeringValue(i < kFrontWheels ? steeringRadians_ : 0.0f, i);
  }
}

}  // namespace engine
