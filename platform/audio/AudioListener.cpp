/*
 * Reports each listener going live or dead to the world's audio system, which keeps the count.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Registration.h"

namespace engine {

void AudioListener::registerType() { Registration<AudioListener>("AudioListener"); }

void AudioListener::onLiveChanged(bool live) { AudioSystem::of(world()).listenerChanged(live); }

}  // namespace engine
