#pragma once

#include "platform/core/Behaviour.h"

// The background-music object: the first one created survives every scene
// change, and a copy brought in by a scene visited again removes its whole
// object at once, so the music plays on without restarting. The music itself
// is the object's audio source as the scene sets it up; put this component
// before that source on the object, so a copy's source never starts.
class BgSoundController : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  static BgSoundController* instance;

  // The one music object; nullptr before the first is created.
  static BgSoundController* Instance() { return instance; }

  void awake() override;
  void onDestroy() override;
};
