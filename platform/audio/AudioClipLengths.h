#pragma once

#include <string>
#include <vector>

namespace engine {

// Lengths of the game's clips, so a source knows when a one-shot has
// finished without a sound device; 1 s for a name it does not know.
float audioClipSeconds(const std::string& clip);
// The clips the game ships, sorted.
std::vector<std::string> audioClipNames();

}  // namespace engine
