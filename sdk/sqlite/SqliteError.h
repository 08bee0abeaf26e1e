#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A failed SQLite call; the message names the database file and SQLite's reason.
class SqliteError : public std::runtime_error {
 public:
  // `resultCode`: SQLite's result code for the failure, 0 when the failure is not SQLite's own.
  explicit SqliteError(const std::string& message, int resultCode = 0)
      : std::runtime_error(message), resultCode_(resultCode) {}

  // The file is no database, or a damaged one: nothing in it can be trusted.
  bool damagedFile() const;

 private:
  int resultCode_;
};

}  // namespace engine
