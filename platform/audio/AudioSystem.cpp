/*
 * Stands between the game's sounds and a backend that may be absent or replaced, and keeps the bus
 * volumes and counts itself. Listener reports only move a count; endFrame turns it into a master
 * gain, and calls the backend only when the result flips. One listener replacing another within a
 * frame therefore causes no silence.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace engine {

AudioSystem::AudioSystem(AudioBackend* backend) : backend_(nullptr) { setBackend(backend); }

AudioSystem& AudioSystem::of(World& world) {
  if (auto* system = world.findSystem<AudioSystem>()) return *system;
  return world.addSystem<AudioSystem>();
}

void AudioSystem::setBackend(AudioBackend* backend) {
  backend_ = backend;
  if (!backend_) return;
  for (AudioBus bus : {AudioBus::Sound, AudioBus::Music}) backend_->setBusVolume(bus, busVolume(bus));
  backend_->setMasterGain(audible_ ? 1.0f : 0.0f);
}

void AudioSystem::setBusVolume(AudioBus bus, float volume) {
  // NaN is tested first because clamp would let it through.
  volumes_[busIndex(bus)] = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (backend_) backend_->setBusVolume(bus, busVolume(bus));
}

void AudioSystem::playOneShot(const std::string& clip, float volume, float pitch) {
  ++oneShots_[clip];
  if (backend_) backend_->play(clip, PlayOptions{volume, pitch});
}

int AudioSystem::oneShotCount(const std::string& clip) const {
  const auto found = oneShots_.find(clip);
  return found == oneShots_.end() ? 0 : found->second;
}

void AudioSystem::endFrame(World&) {
  const bool audible = liveListeners_ > 0;
  if (audible != audible_ && backend_) backend_->setMasterGain(audible ? 1.0f : 0.0f);
  audible_ = audible;
}

}  // namespace engine
