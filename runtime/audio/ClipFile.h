#pragma once

#include "runtime/audio/AudioClip.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Decodes a WAV file (any of SDL's formats: 8 to 32-bit PCM, float, ADPCM,
// mu-law and a-law; any channel count) into a mono clip at the file's own
// rate; the mixer resamples on playback. On failure: nothing, and `error`
// says what is wrong with which file.
std::optional<AudioClip> decodeClipFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
