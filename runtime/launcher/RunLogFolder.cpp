/*
 * Picks the per-user log folder, prunes earlier run logs in it and creates the file for the new
 * run. Pruning relies on the file names alone: the UTC stamp has fixed-width fields, so sorting by
 * name puts the oldest first.
 */
#include "runtime/launcher/RunLogFolder.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kPrefix = "parking-";
constexpr std::string_view kSuffix = ".log";

bool isRunLog(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  // The strict comparison demands something between prefix and suffix, so a bare "parking-.log" is
  // not taken for a run log.
  return name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) && name.ends_with(kSuffix);
}

// parking-YYYYMMDD-HHMMSS-PID.log: names sort in the order the runs started.
std::string runLogName() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  // The process id keeps two runs started in the same second from sharing a file.
  return std::string(kPrefix) + stamp + "-" + std::to_string(::getpid()) + std::string(kSuffix);
}

}  // namespace

std::filesystem::path RunLogFolder::defaultFolder() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "parking" / "logs";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "state" / "parking" / "logs";
  return std::filesystem::path(".parking") / "logs";
}

std::optional<std::filesystem::path> RunLogFolder::startRun(const std::filesystem::path& folder, int keep,
                                                           std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the log folder " + folder.string() + ": " + ec.message();
    return std::nullopt;
  }
  std::vector<std::filesystem::path> earlier;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && isRunLog(entry.path())) earlier.push_back(entry.path());
  std::sort(earlier.begin(), earlier.end());
  // Leaves room for the new file: with 7 earlier logs and keep 5, stay is 4 and the 3 oldest go. A
  // keep of 0 or less removes all earlier logs, yet the new one is still made.
  const std::size_t stay = static_cast<std::size_t>(std::max(keep - 1, 0));
  for (std::size_t i = 0; i + stay < earlier.size(); ++i) std::filesystem::remove(earlier[i], ec);

  const std::filesystem::path file = folder / runLogName();
  if (!std::ofstream(file, std::ios::app)) {
    error = "cannot write the log file " + file.string();
    return std::nullopt;
  }
  return file;
}

}  // namespace engine
