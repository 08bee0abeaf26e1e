#pragma once

#include <cstddef>

namespace engine {

// The two volume groups a player sets apart: music, and every other sound.
enum class AudioBus { Sound, Music };

constexpr std::size_t kAudioBusCount = 2;

constexpr std::size_t busIndex(AudioBus bus) { return static_cast<std::size_t>(bus); }

}  // namespace engine
