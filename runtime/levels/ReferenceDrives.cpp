/*
 * Folds the stored drives into one time per level, the longest, whatever order the file lists them
 * in.
 */
#include "runtime/levels/ReferenceDrives.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {

std::map<int, float> ReferenceDrives::readSlowest(const std::filesystem::path& file, std::string& error) {
  std::map<int, float> slowest;
  std::error_code ec;
  // Left before the parser, which would report an absent file as an error.
  if (!std::filesystem::exists(file, ec)) return slowest;
  std::ifstream in(file);
  try {
    const nlohmann::json summary = nlohmann::json::parse(in);
    const nlohmann::json& drives = summary.is_array() ? summary : summary.at("drives");
    for (const auto& drive : drives) {
      const int level = drive.at("level").get<int>();
      const float seconds = drive.at("seconds").get<float>();
      // emplace keeps a time already there: 41.5 then 38.0 for one level stays 41.5.
      auto [at, added] = slowest.emplace(level, seconds);
      if (!added) at->second = std::max(at->second, seconds);
    }
  } catch (const nlohmann::json::exception& e) {
    error = "the reference drives '" + file.string() + "' are not readable: " + e.what();
    // No half-read summary is handed out.
    slowest.clear();
  }
  return slowest;
}

}  // namespace engine
