/*
 * Carries one prepared statement through its life: compile, bind, step through the rows, read
 * columns, reset for another run, finalise. Binds return the statement so that calls chain, and
 * columns may be read only after step() has returned true. The connection is borrowed, so it must
 * outlive the statement.
 */
#include "sdk/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include "sdk/sqlite/SqliteError.h"

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql, std::string databaseLabel)
    : database_(database), databaseLabel_(std::move(databaseLabel)) {
  // A throw here skips the destructor, but SQLite leaves statement_ null when preparing fails, so
  // there is nothing to finalise.
  check(sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : database_(other.database_), statement_(other.statement_), databaseLabel_(std::move(other.databaseLabel_)) {
  // Finalising null does nothing; without this both destructors would finalise the same statement.
  other.statement_ = nullptr;
}

void SqliteStatement::check(int result) const {
  if (result == SQLITE_OK) return;
  throw SqliteError(databaseLabel_ + ": " + sqlite3_errmsg(database_), result);
}

SqliteStatement& SqliteStatement::bindInteger(int index, std::int64_t value) {
  check(sqlite3_bind_int64(statement_, index, value));
  return *this;
}

SqliteStatement& SqliteStatement::bindReal(int index, double value) {
  check(sqlite3_bind_double(statement_, index, value));
  return *this;
}

SqliteStatement& SqliteStatement::bindText(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before step().
  check(sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
  return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
  check(sqlite3_bind_null(statement_, index));
  return *this;
}

bool SqliteStatement::step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  throw SqliteError(databaseLabel_ + ": " + sqlite3_errmsg(database_), result);
}

void SqliteStatement::reset() {
  // The result is ignored because it only repeats a failure that step() has already thrown.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

std::int64_t SqliteStatement::columnInteger(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::columnReal(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqliteStatement::columnText(int column) const {
  // Ask for the text before its byte count: the text call may convert the value and so change its
  // length. A NULL column comes back as an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (!text) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

bool SqliteStatement::columnIsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

}  // namespace engine
