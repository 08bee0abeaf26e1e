#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/sqlite/SqliteStatement.h"

struct sqlite3;

namespace engine {

// An open SQLite database file. Failures throw SqliteError naming the file.
// Not thread-safe by itself: its owner serialises the calls.
class SqliteDatabase {
 public:
  enum class Access { ReadOnly, ReadWriteCreate };

  SqliteDatabase(const std::string& path, Access access);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs one or more statements that return no rows.
  void execute(std::string_view sql);
  SqliteStatement prepare(std::string_view sql);
  std::int64_t lastInsertRowId() const;
  // The schema version the file carries (PRAGMA user_version).
  int userVersion();
  // Whether the file holds any table, index or view at all.
  bool isEmpty();

 private:
  sqlite3* handle_ = nullptr;
  std::string path_;
};

}  // namespace engine
