#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/core/WorldSystem.h"

namespace engine {

// Connects audio sources and listeners to the backend, if there is one, and
// keeps the master gain in step with the live listeners, which report each
// change of their state (the scene is not searched for them). It holds the
// player's music and sound volumes, so they outlast any backend.
class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(AudioBackend* backend = nullptr);

  AudioBackend* backend() const { return backend_; }
  // The new backend gets the volumes and the listener state at once.
  void setBackend(AudioBackend* backend);
  void endFrame(World& world) override;
  // A listener went live (true) or dead (false).
  void listenerChanged(bool live) { liveListeners_ += live ? 1 : -1; }
  // True while some listener is live: the scene can be heard.
  bool audible() const { return audible_; }

  // 0..1 (out of range is clamped, NaN counts as 0).
  void setBusVolume(AudioBus bus, float volume);
  float busVolume(AudioBus bus) const { return volumes_[busIndex(bus)]; }

  // Plays a clip once on the sound bus, for an effect that has no audio
  // source of its own (an explosion where a mine was).
  void playOneShot(const std::string& clip, float volume = 1.0f, float pitch = 1.0f);
  // Times playOneShot was asked for `clip`: what a headless test can hear.
  int oneShotCount(const std::string& clip) const;

  static AudioSystem& of(World& world);

 private:
  AudioBackend* backend_;
  bool audible_ = true;
  int liveListeners_ = 0;
  std::array<float, kAudioBusCount> volumes_{1.0f, 1.0f};
  std::map<std::string, int, std::less<>> oneShots_;
};

}  // namespace engine
