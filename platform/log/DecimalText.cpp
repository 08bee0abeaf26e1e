#include "platform/log/DecimalText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// "inf", "-inf", "nan", "-nan", as to_chars writes them; empty for a finite value.
std::string nonFinite(float value) {
  if (std::isfinite(value)) return {};
  return std::string(std::signbit(value) ? "-" : "") + (std::isnan(value) ? "nan" : "inf");
}

// The first of `format` printed with 0, 1, 2, ... digits after the point
// that reads back as `value`.
std::string fewestDigits(float value, const char* format, int mostDigits) {
  std::array<char, 128> buffer{};
  for (int digits = 0;; ++digits) {
    std::snprintf(buffer.data(), buffer.size(), format, digits, static_cast<double>(value));
    if (digits >= mostDigits || std::strtof(buffer.data(), nullptr) == value) return buffer.data();
  }
}

}  // namespace

std::string DecimalText::plainByPrinting(float value) {
  if (auto text = nonFinite(value); !text.empty()) return text;
  // 149 digits after the point write the smallest float exactly.
  return fewestDigits(value, "%.*f", 149);
}

std::string DecimalText::shortestByPrinting(float value) {
  if (auto text = nonFinite(value); !text.empty()) return text;
  std::string scientific = fewestDigits(value, "%.*e", 9);
  std::string fixed = plainByPrinting(value);
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

#ifdef __EMSCRIPTEN__

std::string DecimalText::shortest(float value) { return shortestByPrinting(value); }
std::string DecimalText::plain(float value) { return plainByPrinting(value); }

#else

std::string DecimalText::shortest(float value) {
  std::array<char, 64> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

std::string DecimalText::plain(float value) {
  std::array<char, 192> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed).ptr;
  return std::string(buffer.data(), end);
}

#endif

}  // namespace engine
