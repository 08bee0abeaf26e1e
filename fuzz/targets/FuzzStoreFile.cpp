#include <string_view>

#include "FuzzTargets.h"
#include "platform/store/StoreText.h"

int fuzzStoreFile(const std::uint8_t* data, std::size_t size) {
  const auto decoded = engine::decodeStoreText(std::string_view(reinterpret_cast<const char*>(data), size));
  // What decodes must encode to text that decodes to the same values.
  if (decoded.values) {
    const auto again = engine::decodeStoreText(engine::encodeStoreText(*decoded.values));
    if (!again.values || *again.values != *decoded.values) __builtin_trap();
  }
  return 0;
}
