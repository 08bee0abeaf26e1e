#pragma once

#include "platform/audio/EngineNote.h"
#include "platform/core/Behaviour.h"

namespace engine {

class AudioSource;
class Rigidbody;
class VehicleController;

// The sounds of a driven car, on the object of its controller: the engine
// note follows speed and pedal, the tyres squeal in hard turns, and every hit
// thuds as loud as it was hard. The sources are the scene's; the engine and
// squeal sources should loop.
class VehicleSounds : public Behaviour {
 public:
  AudioSource* engineSound = nullptr;
  AudioSource* squealSound = nullptr;
  AudioSource* thudSound = nullptr;
  // The engine note at idle and at full revs (see EngineNoteDef).
  float idlePitch = EngineNoteDef{}.idlePitch;
  float topPitch = EngineNoteDef{}.topPitch;
  float idleVolume = EngineNoteDef{}.idleVolume;
  float fullVolume = EngineNoteDef{}.fullVolume;
  // How fast the heard note follows the engine, in parts of its whole range
  // per second: a note does not jump.
  float noteGlidePerSecond = 3.0f;
  // Sideways acceleration (speed times turn rate) where the squeal starts,
  // and where it is at its loudest.
  float squealStartMetresPerSecondSquared = 4.0f;
  float squealFullMetresPerSecondSquared = 9.0f;
  float squealVolume = 0.5f;
  // Impact speeds below the first are not heard; from the second on a thud
  // is at its loudest.
  float thudQuietestMetresPerSecond = 0.7f;
  float thudLoudestMetresPerSecond = 6.0f;

  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  void update() override;
  void onCollisionEnter(const Collision& collision) override;
  void onDisable() override;

 private:
  EngineNoteDef noteDef() const;
  void updateEngine(const VehicleController& controller, float seconds);
  void updateSqueal(const Rigidbody& body);

  EngineNote heard_;  // gliding towards the engine's note
  bool heardSet_ = false;
};

}  // namespace engine
