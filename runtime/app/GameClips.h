#pragma once

#include <string>

#include "runtime/audio/ClipLibrary.h"

namespace engine {

// The sound files of the asset folder's Sounds folder. One that cannot be
// read is an error line naming it and is left out; the game plays on.
ClipLibrary loadGameClips(const std::string& assetDir);

}  // namespace engine
