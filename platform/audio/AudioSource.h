#pragma once

#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace engine {

// Plays a named clip: a sound file of the game's Sounds folder by its name
// without the extension ("click", "engine", "menu_music"). A music source
// plays on the music bus, where only the newest track is heard.
class AudioSource : public Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  std::string clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  bool music = false;
  // Heard while the scene's listener is off (see PlayOptions::overListener).
  bool overListener = false;

  void play();
  void stop();
  // A looping source plays until stopped; a one-shot plays for its clip's length.
  bool isPlaying() const;
  void setVolume(float v);
  void setPitch(float p);
  // Times play() was called: what a headless test can hear.
  int playCount() const { return playCount_; }

 protected:
  void onLiveChanged(bool live) override;

 private:
  AudioBackend* backend() const;
  VoiceId voice_ = 0;
  bool playing_ = false;
  double startedAtRealSeconds_ = 0.0;
  int playCount_ = 0;
};

}  // namespace engine
