/*
 * Tests whether a text names a key: a single lower-case letter or digit, a function key whose
 * number is parsed, or an entry of a fixed table.
 */
#include "platform/input/KeyNames.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace engine {

namespace {
constexpr std::array<std::string_view, 37> kNamedKeys{
    "up", "down", "left", "right", "space", "escape", "return", "tab", "backspace", "delete", "insert", "home",
    "end", "pageup", "pagedown", "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "capslock", "-", "=", "[", "]", "\\", ";", "'", "`", ",", ".", "/", "keypad enter", "keypad +", "keypad -",
    "ac back"};
constexpr int kFunctionKeys = 24;

bool isFunctionKey(std::string_view name) {
  if (name.size() < 2 || name[0] != 'f') return false;
  int number = 0;
  const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
  // The whole rest must be a number without a leading zero: "f1" and "f24" pass, "f0", "f05",
  // "f25" and "f1x" fail. A lone "f" is left to the letter test.
  return error == std::errc() && end == name.data() + name.size() && name[1] != '0' && number >= 1 &&
         number <= kFunctionKeys;
}
}  // namespace

bool isKeyName(std::string_view name) {
  if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) return true;
  return isFunctionKey(name) || std::find(kNamedKeys.begin(), kNamedKeys.end(), name) != kNamedKeys.end();
}

}  // namespace engine
