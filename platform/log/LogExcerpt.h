#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A text from outside (a name in a file, an argument) as a log line may
// quote it: whole when short, else its first `kept` characters followed by
// "... (N characters)", so a line stays readable however long the text is.
std::string logExcerpt(std::string_view text, std::size_t kept = 80);

}  // namespace engine
