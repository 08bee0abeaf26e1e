#pragma once

#include "platform/audio/AudioBus.h"

namespace engine {

// How one sound is played.
struct PlayOptions {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed: 2 is an octave up
  bool loop = false;
  AudioBus bus = AudioBus::Sound;
  // Heard even while the scene has no enabled listener: an interface sound
  // over a silenced scene, such as the jingle at the end of a level.
  bool overListener = false;
};

}  // namespace engine
