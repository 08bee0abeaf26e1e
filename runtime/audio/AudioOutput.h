#pragma once

#include "runtime/audio/ClipLibrary.h"
#include "runtime/audio/VoiceMixer.h"

#include <SDL.h>

#include <string>
#include <string_view>

namespace engine {

struct AudioSettings {
  int sampleRateHz = 44100;
  // Frames per device buffer: smaller answers sooner, larger survives hiccups.
  int bufferFrames = 1024;
  std::size_t maxVoices = 32;
};

// The sound device, fed by a software mixer on SDL's audio thread. Without
// a usable device it falls back to SDL's dummy driver and runs silent (one
// info line, no error): sounds still play out their length, so the game's
// logic that waits on them behaves the same.
class AudioOutput {
 public:
  explicit AudioOutput(ClipLibrary clips, const AudioSettings& settings = {});
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // kNoVoice (and an error line) for an unknown clip name.
  VoiceId play(std::string_view clip, float volume = 1.0f, bool loop = false);
  void stop(VoiceId id);
  void stopAll();
  void setVolume(VoiceId id, float volume);
  void setPitch(VoiceId id, float pitch);
  bool isPlaying(VoiceId id) const;
  // 0..1 over everything; the listener switch sets 0 or 1.
  void setMasterGain(float gain);
  float masterGain() const;

  // True when no real sound device is in use.
  bool silent() const { return silent_; }
  const std::string& driverName() const { return driver_; }

 private:
  static void feed(void* self, Uint8* stream, int bytes);
  bool open(const AudioSettings& settings);
  void close();

  ClipLibrary clips_;
  VoiceMixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystemStarted_ = false;
  bool driverStartedByHand_ = false;
  bool silent_ = false;
  std::string driver_;
};

}  // namespace engine
