#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What one ad-network impression paid, in millionths of the currency unit.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

}  // namespace engine
