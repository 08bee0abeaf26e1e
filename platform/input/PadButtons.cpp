/*
 * Looks a name up in a fixed table of gamepad buttons. The match is exact, so capitals or extra
 * spaces make a name unknown.
 */
#include "platform/input/PadButtons.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, 12> kPadButtons{"a",    "b",     "x",    "y",     "back",          "start",
                                                       "up",   "down",  "left", "right", "left shoulder", "right shoulder"};
}  // namespace

bool isPadButtonName(std::string_view name) {
  return std::find(kPadButtons.begin(), kPadButtons.end(), name) != kPadButtons.end();
}

}  // namespace engine
