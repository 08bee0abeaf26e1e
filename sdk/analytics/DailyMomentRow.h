#pragma once

#include <cstdint>
#include <string>

namespace engine {

// How often one ad moment (an event other than the level steps and the
// impressions, named by its first word: "RewardedVideoGiven", ...) happened on
// one day (UTC).
struct DailyMomentRow {
  std::string day;  // YYYY-MM-DD
  std::string moment;
  std::int64_t count = 0;
};

}  // namespace engine
