#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The ad impressions of one day (UTC) in one currency, and what they earned.
struct DailyAdRow {
  std::string day;  // YYYY-MM-DD
  std::string currency;
  std::int64_t impressions = 0;
  double revenue = 0.0;
};

}  // namespace engine
