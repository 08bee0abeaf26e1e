/*
 * Turns key bytes into visible text and back, one byte at a time. Both directions share one test
 * of which bytes stand unescaped, so a raw byte that escaping would have replaced is refused when
 * read.
 */
#include "platform/store/StoreKey.h"

namespace engine {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool writtenAsIs(unsigned char byte) { return byte > ' ' && byte < 0x7F && byte != '%' && byte != '='; }

int hexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

}  // namespace

std::string escapeStoreKey(std::string_view key) {
  std::string escaped;
  escaped.reserve(key.size());
  // Unsigned, so that bytes from 0x80 up give a table index of 0 to 15 after the shift. For
  // example '=' is 0x3D and becomes "%3D".
  for (unsigned char byte : key) {
    if (writtenAsIs(byte)) {
      escaped += static_cast<char>(byte);
    } else {
      escaped += '%';
      escaped += kHexDigits[byte >> 4];
      escaped += kHexDigits[byte & 0xFu];
    }
  }
  return escaped;
}

std::optional<std::string> unescapeStoreKey(std::string_view escaped) {
  std::string key;
  key.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const auto byte = static_cast<unsigned char>(escaped[i]);
    if (byte == '%') {
      // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it.
      if (i + 2 >= escaped.size()) return std::nullopt;
      const int high = hexValue(escaped[i + 1]);
      const int low = hexValue(escaped[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      key += static_cast<char>(high * 16 + low);
      i += 2;
    } else if (writtenAsIs(byte)) {
      key += static_cast<char>(byte);
    } else {
      return std::nullopt;
    }
  }
  return key;
}

}  // namespace engine
