#include "platform/audio/AudioSystem.h"

#include "platform/core/World.h"

namespace engine {

AudioSystem& AudioSystem::of(World& world) {
  if (auto* system = world.findSystem<AudioSystem>()) return *system;
  return world.addSystem<AudioSystem>();
}

void AudioSystem::endFrame(World&) {
  const bool audible = liveListeners_ > 0;
  if (audible != audible_ && backend_) backend_->setMasterGain(audible ? 1.0f : 0.0f);
  audible_ = audible;
}

}  // namespace engine
