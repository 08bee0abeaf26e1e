#pragma once

#include <cctype>
#include <string>
#include <string_view>

// Names for the cases of table tests, which may hold only letters, digits
// and '_'.
namespace test_names {

// Each run of other characters becomes one '_', none at either end:
// "--level 61" gives "level_61".
inline std::string fromText(std::string_view text) {
  std::string name;
  for (char ch : text) {
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      name += ch;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  if (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

// -3 gives "Minus3".
inline std::string fromNumber(int n) { return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n); }

}  // namespace test_names
