#pragma once

#include "platform/audio/PlayOptions.h"
#include "runtime/audio/ClipLibrary.h"
#include "runtime/audio/VoiceMixer.h"

#include <SDL.h>

#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#ifndef PARKING_NO_THREADS
#include <thread>
#endif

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
//
// Opening a device takes a tenth of a second or more, so it happens on a
// thread of its own and the first frame does not wait for it. Sounds played
// meanwhile are queued in the mixer and start when the device does. SDL's
// subsystem start is not safe from two threads at once, so make the output
// after the window and end it before.
//
// A build without threads (PARKING_NO_THREADS) opens the device only when
// startDevice() is called, on the caller's thread: a browser lets sound start
// only after the player's first touch, click or key. Until then, and on a
// machine with no output at all, playSilently() lets the voices play on
// unheard, so sounds still end when they would.
class AudioOutput {
 public:
  explicit AudioOutput(ClipLibrary clips, const AudioSettings& settings = {});
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // kNoVoice for an unknown clip name, with an error line the first time
  // (a source that retries every frame must not flood the log).
  VoiceId play(std::string_view clip, const PlayOptions& options = {});
  void stop(VoiceId id);
  void stopAll();
  void setVolume(VoiceId id, float volume);
  void setPitch(VoiceId id, float pitch);
  bool isPlaying(VoiceId id) const;
  // 0..1 over everything; the listener switch sets 0 or 1.
  void setMasterGain(float gain);
  float masterGain() const;
  // The player's music and sound volumes; the world's AudioSystem holds them
  // and sets them here.
  void setBusVolume(AudioBus bus, float volume);
  float busVolume(AudioBus bus) const;

  // Opens the device on this thread unless it is open or opening already.
  void startDevice();
  // Without threads and without an open device: moves the voices on by
  // `seconds`, unheard. Does nothing in a build with threads.
  void playSilently(double seconds);

  // Waits for the device to be open (or found missing), opening it first
  // where nothing has yet. True when no real sound device is in use.
  bool silent();
  const std::string& driverName();

 private:
  static void feed(void* self, Uint8* stream, int bytes);
#ifndef PARKING_NO_THREADS
  void openOnThread(AudioSettings settings);
#endif
  void probeDevice(const AudioSettings& settings);
  void runSilent(const std::string& reason);
  bool open(const AudioSettings& settings);
  void waitForDevice();

  ClipLibrary clips_;
  std::set<std::string, std::less<>> unknownClips_;  // already reported
  // Guards the mixer between the game's thread and SDL's audio thread.
  mutable std::mutex mixerMutex_;
  VoiceMixer mixer_;
  AudioSettings settings_;
#ifdef PARKING_NO_THREADS
  bool started_ = false;
  // Voices moved on in silence wait here: they are never heard.
  std::vector<float> silence_;
#else
  std::thread opener_;
#endif
  // Written only by the opener thread, read after it has been joined.
  SDL_AudioDeviceID device_ = 0;
  bool subsystemStarted_ = false;
  bool driverStartedByHand_ = false;
  bool silent_ = false;
  std::string driver_;
};

}  // namespace engine
