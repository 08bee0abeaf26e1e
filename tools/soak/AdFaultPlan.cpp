/*
 * Draws a random mix of ad faults from a seed and merges it into a copy of the shipped SDK
 * settings. The seed alone decides the plan, so a run can be repeated from its number. It is also
 * written into the settings as their random seed.
 */
#include "tools/soak/AdFaultPlan.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

namespace soak {

namespace {

template <std::size_t N>
double pick(std::mt19937_64& random, const std::array<double, N>& choices) {
  return choices[random() % N];
}

double between(std::mt19937_64& random, double low, double high) {
  // The top 53 bits, as many as a double holds exactly, scaled by 2^-53 give a fraction from 0 up
  // to but not including 1. A raw 2^63 becomes 0.5, so the range 0.1 to 8.0 yields 4.05.
  return low + (high - low) * static_cast<double>(random() >> 11) * 0x1.0p-53;
}

}  // namespace

AdFaultPlan AdFaultPlan::draw(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  AdFaultPlan plan;
  plan.seed = seed;
  // True for about one seed in ten. Each field takes the next number from the generator, so adding
  // or reordering draws changes what existing seeds produce.
  plan.offline = random() % 10 == 0;
  plan.fillRate = pick(random, std::array{0.0, 0.3, 0.7, 1.0});
  plan.displayFailureRate = pick(random, std::array{0.0, 0.1, 0.5});
  plan.loadErrorRate = pick(random, std::array{0.0, 0.1, 0.4});
  plan.lateRewardRate = pick(random, std::array{0.0, 0.5, 1.0});
  plan.lateRewardSeconds = between(random, 0.1, 8.0);
  plan.duplicateRewardRate = pick(random, std::array{0.0, 0.5, 1.0});
  plan.rewardedDurationSeconds = between(random, 0.5, 15.0);
  plan.loadLatencySeconds = between(random, 0.05, 3.0);
  return plan;
}

bool AdFaultPlan::write(const std::filesystem::path& shipped, const std::filesystem::path& out,
                        std::string& error) const {
  std::ifstream in(shipped);
  // With exceptions off, a missing or malformed file yields a discarded value, which is not an
  // object and so fails the check below.
  nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  if (!settings.is_object()) {
    error = "cannot read the SDK settings '" + shipped.string() + "'";
    return false;
  }
  settings["randomSeed"] = seed;
  settings["offlineMode"] = offline;
  nlohmann::json& mediation = settings["adMediation"];
  mediation["initialiseLatencySeconds"] = loadLatencySeconds;
  // Overrides these two keys in each format already listed; its other settings stay as shipped.
  for (auto& [name, format] : mediation["formats"].items()) {
    format["fillRate"] = fillRate;
    format["loadLatencySeconds"] = loadLatencySeconds;
  }
  mediation["displayFailureRate"] = displayFailureRate;
  mediation["loadErrorRate"] = loadErrorRate;
  mediation["lateRewardRate"] = lateRewardRate;
  mediation["lateRewardSeconds"] = lateRewardSeconds;
  mediation["duplicateRewardRate"] = duplicateRewardRate;
  mediation["rewardedDurationSeconds"] = rewardedDurationSeconds;
  mediation["adViewRefreshSeconds"] = 5.0;
  std::ofstream file(out);
  file << settings.dump(2);
  // Flushing before the check brings out buffered write errors, and a failed open is caught here
  // too.
  if (!file.flush()) {
    error = "cannot write '" + out.string() + "'";
    return false;
  }
  return true;
}

std::string AdFaultPlan::summary() const {
  char text[256];
  std::snprintf(text, sizeof text,
                "%s fill %.1f, display failures %.1f, load errors %.1f, late rewards %.1f (%.1f s), "
                "duplicate rewards %.1f, rewarded %.1f s",
                offline ? "offline," : "online,", fillRate, displayFailureRate, loadErrorRate, lateRewardRate,
                lateRewardSeconds, duplicateRewardRate, rewardedDurationSeconds);
  return text;
}

}  // namespace soak
