#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// std::less<> lets the store look keys up by string_view without a copy.
using StoreValues = std::map<std::string, int, std::less<>>;

// What a store file's text holds: the values, or why it is not a whole file.
struct StoreDecodeResult {
  std::optional<StoreValues> values;
  std::string problem;
};

// The text of a store file: a header line, one `key=value` line per key in
// key order (keys escaped, see StoreKey.h) and a last line with the CRC-32 of
// everything before it, so that a torn or damaged file is never taken as whole:
//
//   engine-store 1
//   car1=1
//   unlockedLevels=5
//   crc32 230ef6b1
std::string encodeStoreText(const StoreValues& values);

StoreDecodeResult decodeStoreText(std::string_view text);

}  // namespace engine
