#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One prepared SQLite statement. Failures throw SqliteError. Parameter and
// column indices follow SQLite: parameters from 1, columns from 0.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* database, std::string_view sql, std::string databaseLabel);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&&) = delete;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& bindInteger(int index, std::int64_t value);
  SqliteStatement& bindReal(int index, double value);
  SqliteStatement& bindText(int index, std::string_view value);
  SqliteStatement& bindNull(int index);

  // True while a result row is ready, false when the statement is done.
  bool step();
  // Ready to run again, with its bindings cleared.
  void reset();

  std::int64_t columnInteger(int column) const;
  double columnReal(int column) const;
  std::string columnText(int column) const;
  bool columnIsNull(int column) const;

 private:
  void check(int result) const;

  sqlite3* database_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  std::string databaseLabel_;
};

}  // namespace engine
