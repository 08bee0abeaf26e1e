#pragma once

#include <string_view>

namespace engine {

// The names keys go by in the engine's input: a key's name on a US
// keyboard in lower case ("a", "7", "f11", "space", "left shift", "up"), as
// the window reports them. Input scripts are checked against it, so a
// misspelt key is an error rather than a key nothing ever reads.
bool isKeyName(std::string_view name);

}  // namespace engine
