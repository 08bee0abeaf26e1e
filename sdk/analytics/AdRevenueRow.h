#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The ad impressions of one format in one currency, and what they earned.
struct AdRevenueRow {
  std::string format;
  std::string currency;
  std::int64_t impressions = 0;
  double revenue = 0.0;
};

}  // namespace engine
