#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/store/StoreText.h"

namespace engine {

// The game's saved progress: integers by key, kept in one text file.
//
// Changes stay in memory until save(), which writes the whole store so that a
// crash at any moment leaves the old or the new file, never a torn one. Each
// save first copies the file it replaces to backupPath(); a backup that cannot
// be written is logged and the save goes on without it. A file that cannot be
// read or is not whole is never used and never written over: loading logs one
// error line naming it, moves it to `<file>.corrupt-<n>` and starts from the
// backup, or empty when there is none.
//
// One Store per file, used from one thread.
class Store {
 public:
  // Loads `file` at once; a missing file is an empty store (a first start).
  // A symbolic link is followed: the store reads and saves the file it names.
  explicit Store(std::filesystem::path file);

  bool hasKey(std::string_view key) const;
  int getInt(std::string_view key, int defaultValue = 0) const;
  void setInt(std::string_view key, int value);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes the store to its file. On failure logs an error line and returns
  // false; the values in memory are kept, so a later save can still succeed.
  // A store kept in memory only writes nothing and returns false.
  bool save();
  // Called after each save that reached the file.
  void setSavedHandler(std::function<void()> onSaved) { onSaved_ = std::move(onSaved); }

  // From now on the store never writes its file (another process owns it);
  // reads and writes in memory go on as before.
  void keepInMemoryOnly() { inMemoryOnly_ = true; }
  bool inMemoryOnly() const { return inMemoryOnly_; }

  // The file the store keeps (where links lead).
  const std::filesystem::path& path() const;
  // The last good copy of the file: what it held before the latest save.
  std::filesystem::path backupPath() const;

 private:
  void load();
  void backUp(const std::string& bytes);
  bool failSave(const std::string& reason) const;

  std::filesystem::path file_;
  StoreValues values_;
  bool inMemoryOnly_ = false;
  bool backupFailing_ = false;
  std::function<void()> onSaved_;
};

}  // namespace engine
