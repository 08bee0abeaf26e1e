#pragma once

#include <string>

namespace engine {

// The game's data folder in a browser: the virtual file system's folder at
// `path`, kept in the page's IndexedDB. Loading and saving are asynchronous
// (the browser must not wait), so the frame loop polls: loaded() before the
// game reads its store, flushIfWritten() after its frames.
class PersistentFolder {
 public:
  // Mounts the folder and starts reading its lasting copy into it.
  explicit PersistentFolder(std::string path);

  const std::string& path() const { return path_; }
  // The lasting copy has been read (or found unreadable, logged: the game
  // then starts from an empty folder and saves into it as usual).
  bool loaded() const;
  // Something in the folder changed since the last flush.
  void markWritten() { written_ = true; }
  // Starts copying the folder to its lasting copy when it changed and no
  // copy is under way; a change during a copy waits for the next call.
  void flushIfWritten();
  // Nothing changed is still to be copied, and no copy is under way.
  bool flushed() const;

 private:
  std::string path_;
  bool written_ = false;
};

}  // namespace engine
