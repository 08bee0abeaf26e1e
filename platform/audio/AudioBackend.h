#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/PlayOptions.h"

namespace engine {

using VoiceId = std::uint32_t;

// Where sound goes. The windowed game plays through the sound device; a
// headless run has no backend and stays silent.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual VoiceId play(const std::string& clip, const PlayOptions& options) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual bool isPlaying(VoiceId voice) const = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual void setPitch(VoiceId voice, float pitch) = 0;
  // 0 silences everything (no enabled listener), 1 is normal.
  virtual void setMasterGain(float gain) = 0;
  // 0..1 over every voice of the bus.
  virtual void setBusVolume(AudioBus bus, float volume) = 0;
};

}  // namespace engine
