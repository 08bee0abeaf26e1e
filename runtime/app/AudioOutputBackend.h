/*
 * Adapts AudioOutput to the AudioBackend interface by forwarding each call unchanged, so voice ids
 * are the output's own and an unknown clip comes back as its kNoVoice.
 */
#pragma once

#include "platform/audio/AudioBackend.h"
#include "runtime/audio/AudioOutput.h"

namespace engine {

// The engine's audio sources played through the sound device's mixer.
class AudioOutputBackend : public AudioBackend {
 public:
  explicit AudioOutputBackend(AudioOutput& output) : output_(output) {}

  VoiceId play(const std::string& clip, const PlayOptions& options) override { return output_.play(clip, options); }
  void stop(VoiceId voice) override { output_.stop(voice); }
  bool isPlaying(VoiceId voice) const override { return output_.isPlaying(voice); }
  void setVolume(VoiceId voice, float volume) override { output_.setVolume(voice, volume); }
  void setPitch(VoiceId voice, float pitch) override { output_.setPitch(voice, pitch); }
  void setMasterGain(float gain) override { output_.setMasterGain(gain); }
  void setBusVolume(AudioBus bus, float volume) override { output_.setBusVolume(bus, volume); }

 private:
  // Not owned: the output must outlive this adapter, which WindowedGame ensures by declaring it
  // first.
  AudioOutput& output_;
};

}  // namespace engine
