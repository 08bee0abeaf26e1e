#pragma once

#include <string_view>

namespace engine {

// The names gamepad buttons go by in the engine's input, by their place on
// the pad rather than the printed letter: "a" (the bottom face button),
// "b" (right), "x" (left), "y" (top), "back", "start", "left shoulder",
// "right shoulder", and the d-pad's "up", "down", "left", "right".
bool isPadButtonName(std::string_view name);

}  // namespace engine
