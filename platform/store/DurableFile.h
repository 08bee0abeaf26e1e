#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// File steps the store needs beyond <fstream>: errors with their reason, and
// writes that reach the disk before they are reported done.

enum class FileReadStatus { Read, Missing, Failed };

struct FileReadResult {
  FileReadStatus status = FileReadStatus::Failed;
  std::string bytes;
  std::string error;  // why it failed, when status is Failed
};

FileReadResult readWholeFile(const std::filesystem::path& file);

// Replaces `target` by a file holding `bytes` so that a crash or power loss at
// any moment leaves either the old or the new file, never a mix: the bytes go
// to `<target>.tmp` next to it, are flushed to the disk, renamed over
// `target`, and the rename is flushed with the directory. On failure `error`
// says which step failed and why; `target` is then as it was (or, when only
// the last flush failed, already new but maybe not yet durable).
bool replaceFileDurably(const std::filesystem::path& target, std::string_view bytes, std::string& error);

// Renames `file` to the first free `<file><suffix><n>` (n = 1, 2, ...), so an
// earlier file moved aside is never overwritten. Returns the new name, or
// nullopt with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string_view suffix,
                                               std::string& error);

}  // namespace engine
