#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace soak {

// The ad outcomes of one soak process, drawn from its seed: fill rates from
// none to full, display failures, load errors, late and duplicate rewards,
// short latencies and rewarded ads so that many ads are seen per run, and now
// and then no internet at all. written over the shipped SDK settings.
struct AdFaultPlan {
  static AdFaultPlan draw(std::uint64_t seed);

  // The shipped settings file with this plan's values; false with `error`
  // when either file cannot be used.
  bool write(const std::filesystem::path& shipped, const std::filesystem::path& out, std::string& error) const;
  std::string summary() const;

  std::uint64_t seed = 1;
  bool offline = false;
  double fillRate = 1.0;
  double displayFailureRate = 0.0;
  double loadErrorRate = 0.0;
  double lateRewardRate = 0.0;
  double lateRewardSeconds = 0.0;
  double duplicateRewardRate = 0.0;
  double rewardedDurationSeconds = 1.0;
  double loadLatencySeconds = 0.5;
};

}  // namespace soak
