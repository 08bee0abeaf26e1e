#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/core/WorldSystem.h"

namespace engine {

// Connects audio sources and listeners to the backend, if there is one, and
// keeps the master gain in step with the live listeners, which report each
// change of their state (the scene is not searched for them).
class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(AudioBackend* backend = nullptr) : backend_(backend) {}

  AudioBackend* backend() const { return backend_; }
  void setBackend(AudioBackend* backend) { backend_ = backend; }
  void endFrame(World& world) override;
  // A listener went live (true) or dead (false).
  void listenerChanged(bool live) { liveListeners_ += live ? 1 : -1; }
  // True while some listener is live: the scene can be heard.
  bool audible() const { return audible_; }

  static AudioSystem& of(World& world);

 private:
  AudioBackend* backend_;
  bool audible_ = true;
  int liveListeners_ = 0;
};

}  // namespace engine
