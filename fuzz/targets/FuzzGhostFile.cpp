#include <string>
#include <string_view>

#include "Assets/Scripts/ghost/GhostFile.h"
#include "FuzzTargets.h"

namespace {
// Level 7's 220 s: the corpus' drives are of level 7.
constexpr int kLevel = 7;
constexpr float kTimeLimitSeconds = 220.0f;
}  // namespace

int fuzzGhostFile(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto maxSamples = GhostDrive::maxSamples(kTimeLimitSeconds);
  const auto drive = GhostFile::decode(std::string_view(reinterpret_cast<const char*>(data), size), kLevel, maxSamples, error);
  // What decodes must encode to a file that decodes to the same drive.
  if (drive) {
    const auto again = GhostFile::decode(GhostFile::encode(*drive), kLevel, maxSamples, error);
    if (!again || again->samples.size() != drive->samples.size() || again->stars != drive->stars) __builtin_trap();
    for (float t = 0.0f; t <= drive->durationSeconds(); t += 0.37f) {
      if (!drive->poseAt(t)) __builtin_trap();
    }
  }
  return 0;
}
