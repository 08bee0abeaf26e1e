#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// CRC-32 as zlib computes it (reflected polynomial 0xEDB88320). Strong enough
// to tell a torn or bit-flipped store file from a whole one.
std::uint32_t crc32(std::string_view bytes);

}  // namespace engine
