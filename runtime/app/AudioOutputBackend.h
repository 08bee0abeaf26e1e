#pragma once

#include "platform/audio/AudioBackend.h"
#include "runtime/audio/AudioOutput.h"

namespace engine {

// The engine's audio sources played through the sound device's mixer.
class AudioOutputBackend : public AudioBackend {
 public:
  explicit AudioOutputBackend(AudioOutput& output) : output_(output) {}

  VoiceId play(const std::string& clip, float volume, float pitch, bool loop) override {
    const VoiceId voice = output_.play(clip, volume, loop);
    if (pitch != 1.0f) output_.setPitch(voice, pitch);
    return voice;
  }
  void stop(VoiceId voice) override { output_.stop(voice); }
  bool isPlaying(VoiceId voice) const override { return output_.isPlaying(voice); }
  void setVolume(VoiceId voice, float volume) override { output_.setVolume(voice, volume); }
  void setPitch(VoiceId voice, float pitch) override { output_.setPitch(voice, pitch); }
  void setMasterGain(float gain) override { output_.setMasterGain(gain); }

 private:
  AudioOutput& output_;
};

}  // namespace engine
