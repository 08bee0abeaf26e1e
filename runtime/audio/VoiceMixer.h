#pragma once

#include "runtime/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Names one playing sound. Ids are never reused, so a stale id cannot touch a
// newer sound; kNoVoice is never a playing sound.
using VoiceId = std::uint32_t;
constexpr VoiceId kNoVoice = 0;

// The software mixer: voices playing clips at their own volume and pitch,
// mixed to interleaved stereo floats. Not thread-safe; the audio output
// locks around it. Gain changes glide over a few milliseconds so they do not click.
class VoiceMixer {
 public:
  explicit VoiceMixer(int outputRateHz, std::size_t maxVoices = 32);

  // kNoVoice for an empty clip or when every voice is a looping one in use;
  // otherwise a full mixer gives the oldest one-shot voice to the new sound.
  VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  void stop(VoiceId id);
  void stopAll();
  // 0..1, out of range values are clamped and NaN counts as 0.
  void setVolume(VoiceId id, float volume);
  // Playback speed: 2 is an octave up. Kept within 0.05..8; NaN is ignored.
  void setPitch(VoiceId id, float pitch);
  bool isPlaying(VoiceId id) const;
  // 0..1 over every voice: the listener's switch.
  void setMasterGain(float gain);
  float masterGain() const { return masterTarget_; }

  // Writes (not adds) `frames` stereo frames into `out`.
  void mix(float* out, std::size_t frames);

  int outputRateHz() const { return outputRateHz_; }

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in clip samples
    float pitch = 1.0f;
    float gain = 0.0f;
    float targetGain = 0.0f;
    bool loop = false;
    bool stopping = false;  // fading out, then removed
  };

  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  // Mixes one voice into out; false once it has finished.
  bool mixVoice(Voice& voice, float* out, std::size_t frames);

  int outputRateHz_;
  std::size_t maxVoices_;
  float gainStep_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  float master_ = 1.0f;
  float masterTarget_ = 1.0f;
  std::vector<float> scratch_;
};

}  // namespace engine
