#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// An exclusive claim on a data folder, held while the object lives, so that
// two copies of the game never save into the same folder at once. The claim
// is an advisory lock on `<folder>/.lock` that the system drops when the
// process ends, however it ends: a crash never leaves a folder locked.
class FolderLock {
 public:
  // The claim, or nothing with `error` saying why: the folder is held by
  // another process (`heldElsewhere` set) or the lock file cannot be opened.
  static std::optional<FolderLock> tryTake(const std::filesystem::path& folder, std::string& error,
                                           bool* heldElsewhere = nullptr);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
