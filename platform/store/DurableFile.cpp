#include "platform/store/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string describe(std::string_view step, const std::filesystem::path& file, int errorNumber) {
  return std::string(step) + " " + file.string() + ": " + std::strerror(errorNumber);
}

std::filesystem::path directoryOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A rename is durable only once the directory that holds it is flushed.
bool syncDirectory(const std::filesystem::path& directory, std::string& error) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = describe("cannot open directory", directory, errno);
    return false;
  }
  // Some file systems cannot flush a directory (EINVAL); there the rename is
  // as durable as that file system makes it.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  const int syncErrno = errno;
  ::close(fd);
  if (!synced) error = describe("cannot flush directory", directory, syncErrno);
  return synced;
}

}  // namespace

FileReadResult readWholeFile(const std::filesystem::path& file) {
  FileReadResult result;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: a folder on the way is a plain file, so the file cannot exist.
    if (errno == ENOENT || errno == ENOTDIR) {
      result.status = FileReadStatus::Missing;
    } else {
      result.error = describe("cannot open", file, errno);
    }
    return result;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = describe("cannot read", file, errno);
      ::close(fd);
      return result;
    }
    if (got == 0) break;
    result.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  result.status = FileReadStatus::Read;
  return result;
}

bool replaceFileDurably(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = describe("cannot create", temporary, errno);
    return false;
  }
  bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int writeErrno = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    writeErrno = errno;
  }
  if (!written) {
    error = describe("cannot write", temporary, writeErrno);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    error = describe("cannot rename " + temporary.string() + " to", target, errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return syncDirectory(directoryOf(target), error);
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string_view suffix,
                                               std::string& error) {
  for (int n = 1;; ++n) {
    std::filesystem::path aside = file;
    aside += std::string(suffix) + std::to_string(n);
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, ignored))) continue;
    if (::rename(file.c_str(), aside.c_str()) != 0) {
      error = describe("cannot move aside", file, errno);
      return std::nullopt;
    }
    // The file is aside now whether or not the directory flush works; should
    // the rename be lost to a power cut, the next load sets it aside again.
    std::string ignoredSyncError;
    syncDirectory(directoryOf(file), ignoredSyncError);
    return aside;
  }
}

}  // namespace engine
