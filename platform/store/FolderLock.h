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
  // Why a claim was refused.
  enum class Refusal {
    HeldElsewhere,  // another process holds the folder
    ReadOnly,       // the folder cannot be written (a read-only file system, no permission)
    Failed,         // anything else: the lock file cannot be opened or locked
  };
  // The claim, or nothing with `error` saying why and `why` set.
  static std::optional<FolderLock> tryTake(const std::filesystem::path& folder, std::string& error,
                                           Refusal* why = nullptr);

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
