#pragma once

#include <string>

namespace engine {

// Lengths of the game's one-shot clips, so a source knows when it has
// finished without a sound device.
float audioClipSeconds(const std::string& clip);

}  // namespace engine
