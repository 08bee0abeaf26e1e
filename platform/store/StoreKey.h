#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Keys come from the game and may hold any bytes, so a key is written with
// every byte outside printable ASCII, and '%' and '=' themselves, as %XX.
// Every escaped key is then one run of visible characters without '=', which
// keeps each store line a plain `key=value`.
std::string escapeStoreKey(std::string_view key);

// The key an escaped key stands for; nullopt when `escaped` holds a byte that
// an escaped key never does or a '%' not followed by two hex digits.
std::optional<std::string> unescapeStoreKey(std::string_view escaped);

}  // namespace engine
