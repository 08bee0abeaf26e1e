/*
 * Turns a car's motion into sound settings. Each update reads the controller for the engine note
 * and the rigid body for the squeal, and holdLoop starts or stops those two loops by their volume.
 * The thud is driven by collision callbacks instead. The heard engine note is kept between updates
 * so it can glide, and it is dropped when the engine is off or the component is disabled.
 */
#include "platform/audio/VehicleSounds.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/bodies/Collision.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

namespace {
using Reg = Registration<VehicleSounds>;

// Where `value` lies between `from` and `to`, as 0..1.
float fraction(float value, float from, float to) {
  // An empty or reversed range acts as a switch at `to`, which also avoids dividing by zero.
  if (to <= from) return value >= to ? 1.0f : 0.0f;
  return std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

// Moves by at most `step` and stops at the target, so it cannot overshoot.
float glide(float value, float target, float step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// Plays a looping source at `volume`, starting it when it becomes audible
// and stopping it when it falls silent.
void holdLoop(AudioSource& source, float volume) {
  if (volume <= 0.0f) {
    if (source.isPlaying()) source.stop();
    return;
  }
  // The volume is set before play, because play hands the source's stored volume to the new voice.
  source.setVolume(volume);
  if (!source.isPlaying()) source.play();
}
}  // namespace

void VehicleSounds::registerType() {
  Reg("VehicleSounds",
    {Reg::field("engineSound", &VehicleSounds::engineSound), Reg::field("squealSound", &VehicleSounds::squealSound),
     Reg::field("thudSound", &VehicleSounds::thudSound),
     Reg::field("idlePitch", &VehicleSounds::idlePitch), Reg::field("topPitch", &VehicleSounds::topPitch),
     Reg::field("idleVolume", &VehicleSounds::idleVolume), Reg::field("fullVolume", &VehicleSounds::fullVolume),
     Reg::field("squealStartMetresPerSecondSquared", &VehicleSounds::squealStartMetresPerSecondSquared),
     Reg::field("squealFullMetresPerSecondSquared", &VehicleSounds::squealFullMetresPerSecondSquared),
     Reg::field("squealVolume", &VehicleSounds::squealVolume),
     Reg::field("thudQuietestMetresPerSecond", &VehicleSounds::thudQuietestMetresPerSecond),
     Reg::field("thudLoudestMetresPerSecond", &VehicleSounds::thudLoudestMetresPerSecond)});
}

void VehicleSounds::update() {
  const float seconds = world().time().deltaSeconds;
  if (const auto* controller = object().getComponent<VehicleController>()) updateEngine(*controller, seconds);
  if (const auto* body = object().getComponent<Rigidbody>()) updateSqueal(*body);
}

EngineNoteDef VehicleSounds::noteDef() const {
  EngineNoteDef def;
  def.idlePitch = idlePitch;
  def.topPitch = topPitch;
  def.idleVolume = idleVolume;
  def.fullVolume = fullVolume;
  return def;
}

void VehicleSounds::updateEngine(const VehicleController& controller, float seconds) {
  if (!engineSound) return;
  if (controller.engineState() == EngineState::Off) {
    holdLoop(*engineSound, 0.0f);
    // The next start then begins at the idle note, not at the one heard before the engine went
    // off.
    heardSet_ = false;
    return;
  }
  // Reverse is measured against its own top speed, so full speed backwards revs as high as full
  // speed forwards. A top speed of zero counts as standing still.
  const float top = controller.reverseGear() ? controller.reverseTopSpeedKmh : controller.topSpeedKmh;
  const float speedFraction = top > 0.0f ? std::abs(controller.speedKmh()) / top : 0.0f;
  const EngineNoteDef note = noteDef();
  const EngineNote target = engineNote(note, speedFraction, controller.throttle());
  if (!heardSet_) {
    heard_ = engineNote(note, 0.0f, 0.0f);
    heardSet_ = true;
  }
  // The share is a part of the whole range: at 3 per second and a 0.02 s frame it is 0.06, which
  // moves the default pitch (range 1.15) by at most 0.069. Pitch and volume each use their own
  // range, so both cross it in the same time.
  const float share = std::max(0.0f, noteGlidePerSecond) * std::max(0.0f, seconds);
  heard_.pitch = glide(heard_.pitch, target.pitch, share * std::abs(note.topPitch - note.idlePitch));
  heard_.volume = glide(heard_.volume, target.volume, share * std::abs(note.fullVolume - note.idleVolume));
  engineSound->setPitch(heard_.pitch);
  holdLoop(*engineSound, heard_.volume);
}

void VehicleSounds::updateSqueal(const Rigidbody& body) {
  if (!squealSound) return;
  // On flat ground the sideways pull is the speed times the turn rate.
  const Vec3 velocity = body.velocity();
  // Vertical speed is left out. With the defaults, 10 m/s at 0.65 rad/s gives 6.5, halfway between
  // 4 and 9, so the squeal plays at 0.25.
  const float sideways = glm::length(Vec2(velocity.x, velocity.z)) * std::abs(body.angularVelocity().y);
  holdLoop(*squealSound,
           squealVolume * fraction(sideways, squealStartMetresPerSecondSquared, squealFullMetresPerSecondSquared));
}

void VehicleSounds::onCollisionEnter(const Collision& collision) {
  if (!thudSound) return;
  const float impact = glm::length(collision.relativeVelocity);
  if (impact < thudQuietestMetresPerSecond) return;
  // With the defaults, an impact of 3.35 m/s has strength 0.5, giving volume 0.575 and pitch
  // 0.975. A hit right at the threshold still plays at volume 0.15.
  const float strength = fraction(impact, thudQuietestMetresPerSecond, thudLoudestMetresPerSecond);
  thudSound->setVolume(0.15f + 0.85f * strength);
  // A harder blow sounds heavier.
  thudSound->setPitch(1.1f - 0.25f * strength);
  thudSound->play();
}

void VehicleSounds::onDisable() {
  if (engineSound) engineSound->stop();
  if (squealSound) squealSound->stop();
  heardSet_ = false;
}

}  // namespace engine
