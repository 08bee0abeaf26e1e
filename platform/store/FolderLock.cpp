/*
 * Opens the lock file and puts a non-blocking flock on it; the open descriptor is then the claim,
 * and closing it gives the folder up. Moving leaves -1 behind, so a moved-from object closes
 * nothing.
 */
#include "platform/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

std::optional<FolderLock> FolderLock::tryTake(const std::filesystem::path& folder, std::string& error,
                                              Refusal* why) {
  // `why` is written only on a refusal; after a success it keeps its earlier value.
  Refusal refusal = Refusal::Failed;
  const std::filesystem::path file = folder / ".lock";
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int openErrno = errno;
    // Other errors, such as ENOENT when the folder does not exist, stay Failed.
    if (openErrno == EROFS || openErrno == EACCES || openErrno == EPERM) refusal = Refusal::ReadOnly;
    if (why) *why = refusal;
    error = "cannot open " + file.string() + ": " + std::strerror(openErrno);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close(), which may change errno and hide why the lock was refused.
    const int lockErrno = errno;
    ::close(fd);
    if (lockErrno == EWOULDBLOCK) {
      refusal = Refusal::HeldElsewhere;
      error = folder.string() + " is in use by another copy of the game";
    } else {
      error = "cannot lock " + file.string() + ": " + std::strerror(lockErrno);
    }
    if (why) *why = refusal;
    return std::nullopt;
  }
  return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
