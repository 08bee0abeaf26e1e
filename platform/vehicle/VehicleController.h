#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/physics/defs/PhysicsHandle.h"
#include "platform/ui/ScreenRect.h"
#include "platform/vehicle/LightSwitch.h"

namespace engine {

class Button;
class RaycastVehicle;
class Rigidbody;
class SceneObject;
struct VehicleDef;

enum class EngineState { Off, Starting, Running };

// Drives the player's vehicle (a raycast vehicle on its rigid body). The
// game uses two of its features: the steering mode and the engine toggle.
// Everything else (how the buttons, keys and gamepad feed it) is its own.
//
// Controls, read every frame: the accelerator button, up/w or a positive
// "Vertical" axis drive forward; the reverse button, down/s or a negative
// "Vertical" brake while the car rolls forward and then drive backwards; the
// brake button and space brake; left/a, right/d, the "Horizontal" axis and,
// by the steering mode, the steer buttons or a drag on the wheel steer.
// The car is tuned for parking: slow, with steering that eases to its lock.
class VehicleController : public Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  // Scene wiring: hold-to-use buttons and the steering wheel's UI object.
  Button* acceleratorButton = nullptr;
  Button* brakeButton = nullptr;
  Button* reverseButton = nullptr;
  Button* steerLeftButton = nullptr;
  Button* steerRightButton = nullptr;
  SceneObject* steeringWheel = nullptr;  // shown in steering-wheel mode
  SceneObject* steerButtons = nullptr;   // shown in steer-button mode
  float engineStartSeconds = 1.0f;
  bool engineRunningAtStart = true;
  float topSpeedKmh = 25.0f;
  float reverseTopSpeedKmh = 10.0f;
  // Where the wheels sit on the car, from its object's origin (the centre of
  // mass): the distance between left and right wheels, the front and rear
  // axles along the car's forward axis, and the suspension mounts' height.
  float wheelTrackMetres = 1.5f;
  float frontAxleMetres = 1.25f;
  float rearAxleMetres = -1.2f;
  float axleHeightMetres = 0.0f;
  float wheelRadiusMetres = 0.32f;
  // How far the front wheels turn at full lock.
  float steeringLockRadians = 0.6f;
  // Keys and steer buttons steer all or nothing, so the wheel they hold
  // turns as a driver's hands would: its turn gathers speed over
  // keySteeringRampSeconds up to keySteeringPerSecond lock widths a second
  // (about a second from straight ahead to the lock), so a tap is a small
  // correction; let go, it returns to the centre at twice that speed.
  float keySteeringPerSecond = 1.25f;
  float keySteeringRampSeconds = 0.25f;
  // Their lock falls with speed: all of it up to keyFullLockKmh, then less
  // and less, down to keyLockAtTopSpeed of it (0..1) at topSpeedKmh. The
  // stick and the on-screen wheel are graded by the player and keep the
  // whole lock.
  float keyFullLockKmh = 8.0f;
  float keyLockAtTopSpeed = 0.5f;
  // The stick's response curve: steering = stick ^ exponent (sign kept).
  // Above 1 the centre is gentler, below 1 a small push steers more.
  float stickExponent = 1.0f;

  // On: the on-screen wheel is shown and steers; off: the steer buttons do.
  void setSteeringWheelMode(bool on);
  bool steeringWheelMode() const { return steeringWheelMode_; }

  // Running (not starting): stops the engine. Off (not starting): begins the
  // start-up, after which it runs. During the start-up: nothing.
  void toggleEngine();
  EngineState engineState() const { return engineState_; }

  // Inputs of this frame, from the drive controls, keys or a gamepad.
  void setThrottle(float amount);  // 0..1
  float throttle() const { return throttle_; }
  void setBrake(float amount);     // 0..1
  // -1 (left) .. 1 (right), from the stick or the on-screen wheel; the keys
  // and steer buttons add theirs on top.
  void setSteering(float amount);
  void setReverse(bool reverse);   // the gear: backwards while set
  bool reverseGear() const { return reverse_; }
  // Where the front wheels point now: -1 (full left lock) .. 1 (full right).
  float steeringNow() const;
  float speedKmh() const;

  void awake() override;
  void update() override;
  void fixedUpdate() override;
  // Lamps of the car's model (objects named BrakeLights and ReverseLights
  // below it) glow while the car brakes and while it is in reverse.
  bool brakeLightsOn() const { return brakeLights_.on(); }
  bool reverseLightsOn() const { return reverseLights_.on(); }
  // The model's Headlights glow while set (night levels switch them on).
  void setHeadlights(bool on) { headlightsWanted_ = on; }
  bool headlightsOn() const { return headlights_.on(); }

  // Puts the car's wheel objects (children named Wheel0 to Wheel3, front
  // right, front left, rear right, rear left) where the physics wheels are,
  // and turns a model's wheels (WheelFR, WheelFL, WheelRR, WheelRL anywhere
  // below the car) as the physics wheels spin and steer, where the model put them.
  void lateUpdate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void applyModeVisibility();
  void advanceStartUp();
  void readControls();
  float buttonSteering() const;
  float keyLock() const;
  void easeKeySteering(float dtSeconds);
  float stickSteering(float stick) const;
  float wheelSteering();
  std::optional<Vec2> wheelHand(const ScreenRect& rect);
  void letGoOfWheel();
  RaycastVehicle* findVehicle() const;
  RaycastVehicle* vehicleToDrive(const Rigidbody& body);
  VehicleDef definition(float massKg) const;

  bool steeringWheelMode_ = false;
  EngineState engineState_ = EngineState::Running;
  double startUpBeganAt_ = 0.0;  // scaled clock
  float throttle_ = 0.0f;
  float brake_ = 0.0f;
  float steering_ = 0.0f;
  float appliedSteering_ = 0.0f;  // eases towards steering_
  float keySteering_ = 0.0f;      // keys and steer buttons: -1, 0 or 1
  float appliedKeySteering_ = 0.0f;
  float keyTurnRate_ = 0.0f;  // lock widths a second, gathering while a key turns the wheel out
  bool reverse_ = false;
  // The on-screen wheel: turned by dragging round its centre, degrees
  // clockwise on screen; it springs back when let go.
  float steeringWheelAngle_ = 0.0f;
  bool wheelGrabbed_ = false;
  std::optional<int> wheelFinger_;  // the finger that holds it; none: the pointer
  float grabAngle_ = 0.0f;          // where the hand was last frame
  BodyId chassis_;
  VehicleId vehicle_;
  LightSwitch brakeLights_{"BrakeLights"};
  LightSwitch reverseLights_{"ReverseLights"};
  LightSwitch headlights_{"Headlights"};
  bool headlightsWanted_ = false;
  // Each wheel's objects in the vehicle's models, as found at that contents version.
  std::array<std::vector<SceneObject*>, 4> modelWheels_;
  std::uint64_t modelWheelsVersion_ = 0;
};

}  // namespace engine
