#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

class Button;
class SceneObject;

enum class EngineState { Off, Starting, Running };

// Drives the player's vehicle (a raycast vehicle on its rigid body). The
// game uses two of its features: the steering mode and the engine toggle.
// Everything else (how the buttons, keys and gamepad feed it) is its own.
class VehicleController : public Behaviour {
 public:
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

  // On: the on-screen wheel is shown and steers; off: the steer buttons do.
  void setSteeringWheelMode(bool on);
  bool steeringWheelMode() const { return steeringWheelMode_; }

  // Running (not starting): stops the engine. Off (not starting): begins the
  // start-up, after which it runs. During the start-up: nothing.
  void toggleEngine();
  EngineState engineState() const { return engineState_; }

  // Inputs of this frame, from the drive controls, keys or a gamepad.
  void setThrottle(float amount);       // 0..1
  void setBrake(float amount);          // 0..1
  void setSteering(float amount);       // -1 (left) .. 1 (right)
  void setReverse(bool reverse);        // the gear: backwards while set
  bool reverseGear() const { return reverse_; }
  float speedKmh() const;

  void awake() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  void applyModeVisibility();
  void readControls();

  bool steeringWheelMode_ = false;
  EngineState engineState_ = EngineState::Running;
  float startingSeconds_ = 0.0f;
  float throttle_ = 0.0f;
  float brake_ = 0.0f;
  float steering_ = 0.0f;
  float steeringWheelAngle_ = 0.0f;
  bool reverse_ = false;
  unsigned vehicleHandle_ = 0;
};

}  // namespace engine
