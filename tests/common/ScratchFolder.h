#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// A new, empty folder of its own under the system's temporary folder, named
// after `label` and unique to this instance (two fixtures, two processes or
// two runs never share one); removed with everything in it when the
// ScratchFolder ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& label = "parking");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  // The path as a string, for options and settings that take one.
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
