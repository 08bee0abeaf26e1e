#pragma once

#include <string>

namespace engine {

// Texts of floats that read back as the same float, for log lines and
// analytics parameters.
struct DecimalText {
  // The shortest such text, fixed or with an exponent, whichever is shorter
  // (fixed on a tie): 1 gives "1", 2.5 gives "2.5", 1e10 gives "1e+10".
  static std::string shortest(float value);
  // The shortest such text without an exponent: 1e10 gives "10000000000".
  static std::string plain(float value);

  // The same texts found by printing with one more digit until the text reads
  // back: what the browser build runs, whose C++ library has no
  // floating-point to_chars. Public so the desktop's tests hold them to it.
  static std::string shortestByPrinting(float value);
  static std::string plainByPrinting(float value);
};

}  // namespace engine
