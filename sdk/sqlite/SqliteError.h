#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A failed SQLite call; the message names the database file and SQLite's reason.
class SqliteError : public std::runtime_error {
 public:
  explicit SqliteError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
