#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

class AudioSource;

// A one-off blast that goes off the first time its object becomes active:
// `sound` plays, and the `fireball` object (a unit sphere) swells to
// `radiusMetres` within `growSeconds`, then dies down to nothing over
// `fadeSeconds` and is hidden. Left unset, `sound` is the audio source on
// the blast's own object and `fireball` its child named "Fireball", so a
// prefab needs no paths.
// Everything else below the object (a scorch mark, smoke) simply shows.
// Deactivating and activating it again does not set it off a second time.
class Explosion : public Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  SceneObject* fireball = nullptr;
  AudioSource* sound = nullptr;
  float radiusMetres = 3.5f;
  float growSeconds = 0.3f;
  float fadeSeconds = 1.2f;

  void awake() override;
  void onEnable() override;
  void update() override;

  bool hasGoneOff() const { return goneOff_; }
  // Radius of the fireball `secondsSinceBlast` after the blast, in metres.
  float fireballRadiusAt(float secondsSinceBlast) const;

 private:
  void showFireball(float seconds);

  bool goneOff_ = false;
  bool burning_ = false;
  float secondsSinceBlast_ = 0.0f;
};

}  // namespace engine
