#include "platform/audio/AudioListener.h"

#include "platform/core/Registration.h"

namespace engine {
void AudioListener::registerType() { Registration<AudioListener>("AudioListener"); }
}  // namespace engine
