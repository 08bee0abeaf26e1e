#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

// The stored reference drives' summary: per level, the seconds the slowest
// of its drives took to park. The file holds {"drives": [{"level": N,
// "class": ..., "vehicle": V, "seconds": S, ...}, ...]} (or the bare list).
class ReferenceDrives {
 public:
  // Empty with `error` set when the file is there but cannot be read; empty
  // and no error when there is no such file.
  static std::map<int, float> readSlowest(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
