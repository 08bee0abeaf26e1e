#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Registration.h"

namespace engine {
namespace {
const Registration<AudioListener> registration("AudioListener");
}

void AudioListener::onLiveChanged(bool live) { AudioSystem::of(world()).listenerChanged(live); }

}  // namespace engine
