#include "sdk/sqlite/SqliteDatabase.h"

#include <sqlite3.h>

#include "sdk/sqlite/SqliteError.h"

namespace engine {

namespace {

// A writer and a reader (the report while the game runs) may meet on the file;
// wait a little for the lock instead of failing at once.
constexpr int kBusyTimeoutMilliseconds = 2000;

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path, Access access) : path_(path) {
  // No URI flag: the path is always a plain file name.
  const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int result = sqlite3_open_v2(path.c_str(), &handle_, flags, nullptr);
  if (result != SQLITE_OK) {
    const std::string reason = handle_ ? sqlite3_errmsg(handle_) : sqlite3_errstr(result);
    sqlite3_close(handle_);
    handle_ = nullptr;
    throw SqliteError(path_ + ": " + reason, result);
  }
  sqlite3_busy_timeout(handle_, kBusyTimeoutMilliseconds);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(handle_); }

void SqliteDatabase::execute(std::string_view sql) {
  char* message = nullptr;
  const int result = sqlite3_exec(handle_, std::string(sql).c_str(), nullptr, nullptr, &message);
  if (result == SQLITE_OK) return;
  const std::string reason = message ? message : sqlite3_errmsg(handle_);
  sqlite3_free(message);
  throw SqliteError(path_ + ": " + reason, result);
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) { return SqliteStatement(handle_, sql, path_); }

std::int64_t SqliteDatabase::lastInsertRowId() const { return sqlite3_last_insert_rowid(handle_); }

int SqliteDatabase::userVersion() {
  SqliteStatement statement = prepare("PRAGMA user_version");
  return statement.step() ? static_cast<int>(statement.columnInteger(0)) : 0;
}

bool SqliteDatabase::isEmpty() {
  SqliteStatement statement = prepare("SELECT COUNT(*) FROM sqlite_master");
  return statement.step() && statement.columnInteger(0) == 0;
}

}  // namespace engine
