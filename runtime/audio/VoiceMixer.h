#pragma once

#include "platform/audio/PlayOptions.h"
#include "runtime/audio/AudioClip.h"

#include <array>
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
//
// Each voice belongs to a bus with its own volume (the player's music and
// sound settings). Of the music voices only the newest is heard: a scene's
// own track holds the one that was playing, which comes back where it left
// off once the newer track stops. The change crossfades.
class VoiceMixer {
 public:
  explicit VoiceMixer(int outputRateHz, std::size_t maxVoices = 32);

  // kNoVoice for an empty clip or when every voice is a looping one in use;
  // otherwise a full mixer gives the oldest one-shot voice to the new sound.
  VoiceId start(std::shared_ptr<const AudioClip> clip, const PlayOptions& options);
  VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    return start(std::move(clip), PlayOptions{volume, 1.0f, loop});
  }
  void stop(VoiceId id);
  void stopAll();
  // 0..1, out of range values are clamped and NaN counts as 0.
  void setVolume(VoiceId id, float volume);
  // Playback speed: 2 is an octave up. Kept within 0.05..8; NaN is ignored.
  void setPitch(VoiceId id, float pitch);
  bool isPlaying(VoiceId id) const;
  // 0..1 over every voice but those played over the listener: the listener's switch.
  void setMasterGain(float gain);
  float masterGain() const { return masterTarget_; }
  // 0..1 over the voices of one bus; clamped like a voice's volume.
  void setBusVolume(AudioBus bus, float volume);
  float busVolume(AudioBus bus) const { return busTarget_[busIndex(bus)]; }

  // Writes (not adds) `frames` stereo frames into `out`.
  void mix(float* out, std::size_t frames);

  int outputRateHz() const { return outputRateHz_; }
  // For a device that gave another rate than asked for; playing voices go on.
  void setOutputRate(int outputRateHz);

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in clip samples
    float pitch = 1.0f;
    float gain = 0.0f;
    float targetGain = 0.0f;
    float hold = 1.0f;  // 0 while a newer music voice is heard
    AudioBus bus = AudioBus::Sound;
    bool loop = false;
    bool overListener = false;
    bool stopping = false;  // fading out, then removed
  };
  // A bus's gain over one block: from its value before to its value after.
  struct BusRamp {
    float from;
    float to;
  };

  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  // Mixes one voice into out; false once it has finished.
  bool mixVoice(Voice& voice, float* out, std::size_t frames, BusRamp bus, bool held);
  VoiceId newestMusic() const;

  int outputRateHz_ = 1;
  std::size_t maxVoices_;
  float gainStep_ = 1.0f;
  float holdStep_ = 1.0f;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  float master_ = 1.0f;
  float masterTarget_ = 1.0f;
  std::array<float, kAudioBusCount> bus_{1.0f, 1.0f};
  std::array<float, kAudioBusCount> busTarget_{1.0f, 1.0f};
  std::vector<float> scratch_;          // voices under the master gain
  std::vector<float> overListenerMix_;  // voices heard without a listener
};

}  // namespace engine
