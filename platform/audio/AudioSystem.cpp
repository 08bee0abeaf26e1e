#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"

namespace engine {

AudioSystem& AudioSystem::of(World& world) {
  if (auto* system = world.findSystem<AudioSystem>()) return *system;
  return world.addSystem<AudioSystem>();
}

void AudioSystem::endFrame(World& world) {
  bool audible = false;
  for (SceneObject* o : world.objects()) {
    if (auto* listener = o->getComponent<AudioListener>(); listener && listener->isActiveAndEnabled()) {
      audible = true;
      break;
    }
  }
  if (audible != audible_ && backend_) backend_->setMasterGain(audible ? 1.0f : 0.0f);
  audible_ = audible;
}

}  // namespace engine
