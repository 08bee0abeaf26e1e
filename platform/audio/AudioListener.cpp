#include "platform/audio/AudioListener.h"

#include "platform/core/Registration.h"

namespace engine {
namespace {
const Registration<AudioListener> registration("AudioListener");
}
}  // namespace engine
