#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace audio_test {

// A backend that keeps what it was asked to do: the voices with their
// options as they stand, and the bus volumes.
class RecordingAudioBackend : public engine::AudioBackend {
 public:
  struct Voice {
    std::string clip;
    engine::PlayOptions options;
    bool playing = true;
  };

  engine::VoiceId play(const std::string& clip, const engine::PlayOptions& options) override {
    voices.push_back({clip, options});
    return static_cast<engine::VoiceId>(voices.size());
  }
  void stop(engine::VoiceId voice) override { at(voice).playing = false; }
  bool isPlaying(engine::VoiceId voice) const override { return voices.at(voice - 1).playing; }
  void setVolume(engine::VoiceId voice, float volume) override { at(voice).options.volume = volume; }
  void setPitch(engine::VoiceId voice, float pitch) override { at(voice).options.pitch = pitch; }
  void setMasterGain(float gain) override { masterGain = gain; }
  void setBusVolume(engine::AudioBus bus, float volume) override { busVolumes[bus] = volume; }

  std::vector<Voice> voices;
  float masterGain = -1.0f;
  std::map<engine::AudioBus, float> busVolumes;

 private:
  Voice& at(engine::VoiceId voice) { return voices.at(voice - 1); }
};

}  // namespace audio_test
