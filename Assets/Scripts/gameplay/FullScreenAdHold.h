#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"

// Holds the level while a full-screen ad stands in front of it, as a phone
// holds a game behind an ad: the countdown, the car, the moving actors and
// the level's scheduled calls wait (the world's scaled time is held) and go
// on from where they were when the ad closes. The hold sits beside the
// level's pause, which sets the time scale, so neither undoes the other. It
// lives in the gameplay scene only: behind an ad in a menu scene, that
// scene's timed change runs on.
class FullScreenAdHold : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  // At the scene's load, so a level loaded behind an ad is held from its first frame.
  void awake() override;
  void onDestroy() override;

 private:
  std::uint64_t adServiceId_ = 0;
  int listener_ = 0;
};
