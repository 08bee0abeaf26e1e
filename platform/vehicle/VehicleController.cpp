#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/bodies/PhysicsSystem.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/Descendants.h"
#include "platform/time/GameTime.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/defs/VehicleDef.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenRect.h"

namespace engine {

namespace {
using Reg = Registration<VehicleController>;

// Per kg of the car, so a scene's mass changes the weight, not the handling.
constexpr float kDriveAcceleration = 2.5f;           // m/s^2: 0 to 25 km/h in about 3 s
constexpr float kBrakeDeceleration = 6.5f;           // m/s^2
constexpr float kRollingDeceleration = 0.4f;         // m/s^2 while coasting
constexpr float kMaxSuspensionAcceleration = 10.0f;  // m/s^2 per wheel
// Below this the car counts as stopped, so the direction of drive may change.
constexpr float kStoppedKmh = 1.0f;
// The stick and the on-screen wheel ease to where they point at this rate
// (0.25 s from straight ahead to the lock), smoothing a jerk of the thumb.
constexpr float kSteeringPerSecond = 4.0f;
// Used in place of a key steering speed or ramp that is no positive number.
constexpr float kKeySteeringPerSecond = 1.25f;
constexpr float kKeySteeringRampSeconds = 0.25f;
// A wheel let go centres itself this many times faster than it turns out.
constexpr float kKeyReturnFactor = 2.0f;
// Half a turn of the on-screen wheel either way is full lock.
constexpr float kWheelLockDegrees = 180.0f;
constexpr float kWheelReturnDegreesPerSecond = 360.0f;
// Near the wheel's centre the pointer's angle jumps about; drags there are ignored.
constexpr float kWheelDeadRadiusFraction = 0.15f;

float held(const Button* button) { return button && button->isHeld() ? 1.0f : 0.0f; }

float positiveOr(float value, float fallback) { return std::isfinite(value) && value > 0.0f ? value : fallback; }

float finiteIn(float value, float low, float high) {
  return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}

float moveTowards(float value, float target, float maxStep) {
  return value + std::clamp(target - value, -maxStep, maxStep);
}

// Clockwise on screen, degrees (window y grows downwards).
float screenAngle(const Vec2& fromCentre) { return glm::degrees(std::atan2(fromCentre.y, fromCentre.x)); }

float wrap180(float degrees) { return std::remainder(degrees, 360.0f); }
}  // namespace

void VehicleController::registerType() {
  Reg("VehicleController",
                       {Reg::field("acceleratorButton", &VehicleController::acceleratorButton),
                        Reg::field("brakeButton", &VehicleController::brakeButton),
                        Reg::field("reverseButton", &VehicleController::reverseButton),
                        Reg::field("steerLeftButton", &VehicleController::steerLeftButton),
                        Reg::field("steerRightButton", &VehicleController::steerRightButton),
                        Reg::field("steeringWheel", &VehicleController::steeringWheel),
                        Reg::field("steerButtons", &VehicleController::steerButtons),
                        Reg::field("engineStartSeconds", &VehicleController::engineStartSeconds),
                        Reg::field("engineRunningAtStart", &VehicleController::engineRunningAtStart),
                        Reg::field("topSpeedKmh", &VehicleController::topSpeedKmh),
                        Reg::field("reverseTopSpeedKmh", &VehicleController::reverseTopSpeedKmh),
                        Reg::field("steeringLockRadians", &VehicleController::steeringLockRadians),
                        Reg::field("keySteeringPerSecond", &VehicleController::keySteeringPerSecond),
                        Reg::field("keySteeringRampSeconds", &VehicleController::keySteeringRampSeconds),
                        Reg::field("keyFullLockKmh", &VehicleController::keyFullLockKmh),
                        Reg::field("keyLockAtTopSpeed", &VehicleController::keyLockAtTopSpeed),
                        Reg::field("stickExponent", &VehicleController::stickExponent),
                        Reg::field("wheelTrackMetres", &VehicleController::wheelTrackMetres),
                        Reg::field("frontAxleMetres", &VehicleController::frontAxleMetres),
                        Reg::field("rearAxleMetres", &VehicleController::rearAxleMetres),
                        Reg::field("axleHeightMetres", &VehicleController::axleHeightMetres),
                        Reg::field("wheelRadiusMetres", &VehicleController::wheelRadiusMetres)},
                       {Reg::method("toggleEngine", &VehicleController::toggleEngine),
                        Reg::method("setSteeringWheelMode", &VehicleController::setSteeringWheelMode),
                        Reg::method("setReverse", &VehicleController::setReverse),
                        Reg::method("setHeadlights", &VehicleController::setHeadlights)});
}

void VehicleController::awake() {
  engineState_ = engineRunningAtStart ? EngineState::Running : EngineState::Off;
  applyModeVisibility();
}

void VehicleController::setSteeringWheelMode(bool on) {
  steeringWheelMode_ = on;
  wheelGrabbed_ = false;
  steeringWheelAngle_ = 0.0f;
  applyModeVisibility();
}

void VehicleController::applyModeVisibility() {
  if (steeringWheel) steeringWheel->setActive(steeringWheelMode_);
  if (steerButtons) steerButtons->setActive(!steeringWheelMode_);
}

void VehicleController::toggleEngine() {
  switch (engineState_) {
    case EngineState::Running:
      engineState_ = EngineState::Off;
      break;
    case EngineState::Off:
      engineState_ = EngineState::Starting;
      startUpBeganAt_ = world().time().scaledSeconds;
      break;
    case EngineState::Starting:
      break;
  }
}

void VehicleController::setThrottle(float amount) { throttle_ = finiteIn(amount, 0.0f, 1.0f); }
void VehicleController::setBrake(float amount) { brake_ = finiteIn(amount, 0.0f, 1.0f); }
void VehicleController::setSteering(float amount) { steering_ = finiteIn(amount, -1.0f, 1.0f); }
void VehicleController::setReverse(bool reverse) { reverse_ = reverse; }
float VehicleController::steeringNow() const { return std::clamp(appliedKeySteering_ + appliedSteering_, -1.0f, 1.0f); }

float VehicleController::speedKmh() const {
  const RaycastVehicle* vehicle = findVehicle();
  return vehicle ? vehicle->speedKmh() : 0.0f;
}

void VehicleController::update() {
  advanceStartUp();
  readControls();
}

// On scaled time, so a paused game holds the start-up.
void VehicleController::advanceStartUp() {
  if (engineState_ != EngineState::Starting) return;
  const double elapsed = world().time().scaledSeconds - startUpBeganAt_;
  if (elapsed + kDueToleranceSeconds >= engineStartSeconds) engineState_ = EngineState::Running;
}

void VehicleController::readControls() {
  const Input& input = world().input();
  const float vertical = input.getAxis("Vertical");
  const float forward = std::max(held(acceleratorButton), std::max(vertical, 0.0f));
  const float backward = std::max(held(reverseButton), std::max(-vertical, 0.0f));
  float brake = std::max(held(brakeButton), input.getKey("space") ? 1.0f : 0.0f);
  float throttle = 0.0f;
  // Asking for the other direction while the car still rolls brakes first;
  // once it has stopped, the gear changes and it drives that way.
  const float speed = speedKmh();
  if (forward > 0.0f && backward == 0.0f) {
    if (speed < -kStoppedKmh) {
      brake = std::max(brake, forward);
    } else {
      setReverse(false);
      throttle = forward;
    }
  } else if (backward > 0.0f && forward == 0.0f) {
    if (speed > kStoppedKmh) {
      brake = std::max(brake, backward);
    } else {
      setReverse(true);
      throttle = backward;
    }
  }
  setThrottle(throttle);
  setBrake(brake);
  keySteering_ = std::clamp(input.keyAxis("Horizontal") + buttonSteering(), -1.0f, 1.0f);
  setSteering(stickSteering(input.deviceAxis("Horizontal")) + wheelSteering());
}

float VehicleController::stickSteering(float stick) const {
  if (!std::isfinite(stick)) return 0.0f;
  const float exponent = std::isfinite(stickExponent) && stickExponent > 0.0f ? stickExponent : 1.0f;
  return std::copysign(std::pow(std::min(std::abs(stick), 1.0f), exponent), stick);
}

float VehicleController::buttonSteering() const {
  if (steeringWheelMode_) return 0.0f;
  return held(steerRightButton) - held(steerLeftButton);
}

// Once the held pointer, or a finger that is the game's, is over the wheel,
// it turns the wheel by the angle it sweeps round the wheel's centre, and
// keeps hold of it until it is let go, even if it slides off the wheel.
float VehicleController::wheelSteering() {
  const Input& input = world().input();
  const bool usable = steeringWheelMode_ && steeringWheel && steeringWheel->activeInHierarchy();
  const ScreenRect rect =
      usable ? layoutRect(*steeringWheel, input.screenSize().x, input.screenSize().y) : ScreenRect{};
  const std::optional<Vec2> hand = usable ? wheelHand(rect) : std::nullopt;
  if (!hand) letGoOfWheel();
  if (hand) {
    const Vec2 fromCentre = *hand - Vec2(rect.x + rect.width / 2, rect.y + rect.height / 2);
    const float angle = screenAngle(fromCentre);
    const float deadRadius = kWheelDeadRadiusFraction * std::min(rect.width, rect.height) / 2;
    if (!wheelGrabbed_) {
      wheelGrabbed_ = rect.contains(*hand);
    } else if (glm::length(fromCentre) > deadRadius) {
      steeringWheelAngle_ =
          std::clamp(steeringWheelAngle_ + wrap180(angle - grabAngle_), -kWheelLockDegrees, kWheelLockDegrees);
    }
    grabAngle_ = angle;
  }
  if (!wheelGrabbed_) {
    steeringWheelAngle_ =
        moveTowards(steeringWheelAngle_, 0.0f, kWheelReturnDegreesPerSecond * world().time().deltaSeconds);
  }
  // The wheel's picture turns with it: a UI object's roll is its clockwise turn on screen.
  if (steeringWheel) steeringWheel->transform().setLocalEulerAngles({0.0f, 0.0f, steeringWheelAngle_});
  return steeringWheelAngle_ / kWheelLockDegrees;
}

// Where the hand on the wheel is: the finger or the pointer that holds it;
// else one that may take it this frame (the held pointer, which takes it
// once over it, or a finger of the game's on it); none when none may.
std::optional<Vec2> VehicleController::wheelHand(const ScreenRect& rect) {
  const Input& input = world().input();
  if (wheelGrabbed_) {
    if (!wheelFinger_) return input.pointerHeld() ? std::optional(input.pointerPosition()) : std::nullopt;
    const Touch* finger = input.touch(*wheelFinger_);
    return finger && finger->held ? std::optional(finger->position) : std::nullopt;
  }
  if (input.pointerHeld() && rect.contains(input.pointerPosition())) return input.pointerPosition();
  for (const auto& [id, finger] : input.touches()) {
    if (finger.free() && rect.contains(finger.position)) {
      wheelFinger_ = id;
      return finger.position;
    }
  }
  return input.pointerHeld() ? std::optional(input.pointerPosition()) : std::nullopt;
}

void VehicleController::letGoOfWheel() {
  wheelGrabbed_ = false;
  wheelFinger_.reset();
}

void VehicleController::fixedUpdate() {
  const Rigidbody* body = object().getComponent<Rigidbody>();
  RaycastVehicle* vehicle = body ? vehicleToDrive(*body) : nullptr;
  if (!vehicle) return;
  const VehicleDef& def = vehicle->def();
  // The brake wins over the engine: Bullet lets a driven wheel's engine force
  // replace its brake, so both at once would brake only the other axle.
  const bool driven = engineState_ == EngineState::Running && !body->isKinematic() && brake_ == 0.0f;
  const float direction = reverse_ ? -1.0f : 1.0f;
  vehicle->setEngineForce(driven ? throttle_ * direction * def.maxEngineForceNewtons : 0.0f);
  vehicle->setBrakeForce(brake_ * def.maxBrakeForceNewtons);
  const float dt = world().time().deltaSeconds;
  easeKeySteering(dt);
  appliedSteering_ = moveTowards(appliedSteering_, steering_, kSteeringPerSecond * dt);
  vehicle->setSteering(steeringNow() * def.maxSteeringRadians);
}

float VehicleController::keyLock() const {
  const float speed = std::abs(speedKmh());
  if (!(speed > keyFullLockKmh) || !(topSpeedKmh > keyFullLockKmh)) return 1.0f;
  const float atTopSpeed = finiteIn(keyLockAtTopSpeed, 0.0f, 1.0f);
  const float share = std::min((speed - keyFullLockKmh) / (topSpeedKmh - keyFullLockKmh), 1.0f);
  return 1.0f + (atTopSpeed - 1.0f) * share;
}

// Out from the centre the wheel's turn gathers speed; towards the centre
// (let go, the other key, or a lock that fell with speed) it returns at
// once at the faster rate, stopping at the centre before it turns out the
// other way.
void VehicleController::easeKeySteering(float dtSeconds) {
  const float rate = positiveOr(keySteeringPerSecond, kKeySteeringPerSecond);
  const float target = keySteering_ * keyLock();
  const bool turningOut = target != 0.0f && target * appliedKeySteering_ >= 0.0f &&
                          std::abs(target) > std::abs(appliedKeySteering_);
  if (turningOut) {
    const float ramp = std::isfinite(keySteeringRampSeconds) && keySteeringRampSeconds >= 0.0f
                           ? keySteeringRampSeconds
                           : kKeySteeringRampSeconds;
    keyTurnRate_ = ramp > 0.0f ? std::min(rate, keyTurnRate_ + rate * dtSeconds / ramp) : rate;
    appliedKeySteering_ = moveTowards(appliedKeySteering_, target, keyTurnRate_ * dtSeconds);
    return;
  }
  keyTurnRate_ = 0.0f;
  const float towards = target * appliedKeySteering_ < 0.0f ? 0.0f : target;
  appliedKeySteering_ = moveTowards(appliedKeySteering_, towards, kKeyReturnFactor * rate * dtSeconds);
}

void VehicleController::lateUpdate() {
  brakeLights_.set(world(), object(), brake_ > 0.0f);
  reverseLights_.set(world(), object(), reverse_);
  headlights_.set(world(), object(), headlightsWanted_);
  const RaycastVehicle* vehicle = findVehicle();
  if (!vehicle) return;
  static const char* const kModelWheels[] = {"WheelFR", "WheelFL", "WheelRR", "WheelRL"};
  // The models' wheels are looked for again only when the world's contents change.
  if (modelWheelsVersion_ != world().contentsVersion()) {
    modelWheelsVersion_ = world().contentsVersion();
    for (int i = 0; i < RaycastVehicle::wheelCount(); ++i) modelWheels_[i] = descendantsNamed(object(), kModelWheels[i]);
  }
  for (int i = 0; i < RaycastVehicle::wheelCount(); ++i) {
    const std::string name = "Wheel" + std::to_string(i);
    const WheelPose pose = vehicle->wheel(i);
    for (Transform* child : transform().children()) {
      if (child->object().name() != name) continue;
      child->setPosition(pose.positionMetres);
      child->setRotation(pose.rotation);
    }
    // A model's wheel keeps the place its model gives it, so it stays in its arch
    // whatever wheel geometry the handling uses.
    for (SceneObject* wheel : modelWheels_[i]) wheel->transform().setRotation(pose.rotation);
  }
}

RaycastVehicle* VehicleController::findVehicle() const {
  PhysicsSystem* system = world().findSystem<PhysicsSystem>();
  return system ? system->physics().vehicle(vehicle_) : nullptr;
}

// The rigid body's physics body is replaced when it is switched off and on,
// so the vehicle is made again for each new body. A body that is kinematic
// when first seen gets its vehicle once it turns dynamic.
RaycastVehicle* VehicleController::vehicleToDrive(const Rigidbody& body) {
  PhysicsSystem& system = PhysicsSystem::of(world());
  const BodyId chassis = system.bodyOf(body);
  if (chassis.isNull()) return nullptr;
  if (chassis == chassis_) return system.physics().vehicle(vehicle_);
  if (body.isKinematic()) return nullptr;
  chassis_ = chassis;
  // A refused definition is logged once; the car then stays undriven.
  vehicle_ = system.physics().addVehicle(chassis, definition(body.massKg));
  appliedSteering_ = 0.0f;
  return system.physics().vehicle(vehicle_);
}

VehicleDef VehicleController::definition(float massKg) const {
  VehicleDef def;
  const float side = wheelTrackMetres / 2;
  def.wheelConnectionPointsMetres = {{{side, axleHeightMetres, frontAxleMetres},
                                      {-side, axleHeightMetres, frontAxleMetres},
                                      {side, axleHeightMetres, rearAxleMetres},
                                      {-side, axleHeightMetres, rearAxleMetres}}};
  def.wheelRadiusMetres = wheelRadiusMetres;
  def.maxSteeringRadians = steeringLockRadians;
  def.maxEngineForceNewtons = kDriveAcceleration * massKg;
  def.maxBrakeForceNewtons = kBrakeDeceleration * massKg;
  def.rollingResistanceNewtons = kRollingDeceleration * massKg;
  def.maxSuspensionForceNewtons = kMaxSuspensionAcceleration * massKg;
  def.maxSpeedKmh = topSpeedKmh;
  def.maxReverseSpeedKmh = reverseTopSpeedKmh;
  return def;
}

// A disabled controller must not leave the last inputs driving the car.
void VehicleController::onDisable() {
  throttle_ = brake_ = steering_ = appliedSteering_ = keySteering_ = appliedKeySteering_ = keyTurnRate_ = 0.0f;
  wheelGrabbed_ = false;
  if (RaycastVehicle* vehicle = findVehicle()) {
    vehicle->setEngineForce(0.0f);
    vehicle->setBrakeForce(0.0f);
    vehicle->setSteering(0.0f);
  }
}

void VehicleController::onDestroy() {
  PhysicsSystem* system = world().findSystem<PhysicsSystem>();
  if (system && system->physics().vehicle(vehicle_)) system->physics().removeVehicle(vehicle_);
  vehicle_ = {};
  chassis_ = {};
}

}  // namespace engine
