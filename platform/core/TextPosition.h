#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// "line L, column C" (both from 1) of the character that a parser stopped
// after, given as the count of bytes it read (as JSON parse errors report it).
std::string lineAndColumn(std::string_view text, std::size_t bytesRead);

}  // namespace engine
