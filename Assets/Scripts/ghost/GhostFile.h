#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Assets/Scripts/ghost/GhostDrive.h"

// A kept drive on disk, one file per level (ghosts/level07.ghost in the data
// folder). Little-endian binary:
//   "PGHO", u16 format version (1), u16 level, u16 vehicle, u16 samples a
//   second, u16 stars, u16 zero, f32 time left in seconds, u32 sample count,
//   then per sample f32 x y z and the rotation f32 x y z w,
//   then the CRC-32 of every byte before it.
// A file that is not whole and sound is refused rather than half read: the
// ghost then stays away and the next completed run writes a new file.
class GhostFile {
 public:
  GhostFile() = delete;

  static constexpr std::uint16_t kVersion = 1;

  static std::filesystem::path pathFor(const std::filesystem::path& dataDir, int level);
  // The largest file a drive of `maxSamples` makes.
  static std::size_t maxBytes(std::size_t maxSamples);

  static std::string encode(const GhostDrive& drive);
  // The drive of `level` in `bytes`; nullopt with `error` saying what is
  // wrong when the bytes are not a sound drive of that level of at most
  // `maxSamples` samples.
  static std::optional<GhostDrive> decode(std::string_view bytes, int level, std::size_t maxSamples, std::string& error);

  // The kept drive of `level`: nullopt when there is none, and when the file
  // is refused, with one error line naming the file and the reason. A file
  // larger than a drive of `maxSamples` can be is refused unread.
  static std::optional<GhostDrive> read(const std::filesystem::path& file, int level, std::size_t maxSamples);
  // Replaces the file whole (temporary file, flush, rename), making its
  // folder when needed; false with `error` when it could not.
  static bool write(const std::filesystem::path& file, const GhostDrive& drive, std::string& error);
};
