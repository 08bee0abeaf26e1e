#include "sdk/analytics/AnalyticsEventStore.h"

#include <filesystem>

#include "sdk/analytics/AnalyticsSchema.h"
#include "sdk/sqlite/SqliteError.h"

namespace engine {

namespace {

// Runs in the constructor's initialiser list, so the folders exist before SQLite opens the file. A
// bare file name has an empty parent and creates nothing.
const std::string& withParentFolders(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ignored;  // if this fails, opening the file reports it
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  return path;
}

}  // namespace

AnalyticsEventStore::AnalyticsEventStore(const std::string& path)
    : database_(withParentFolders(path), SqliteDatabase::Access::ReadWriteCreate) {
#ifdef __EMSCRIPTEN__
  // Held exclusively, SQLite keeps its WAL index in its own memory rather
  // than in a shared-memory file beside the database, which a browser's file
  // system need not support; only the page ever opens the file there. Set
  // before the first read, which may already meet a WAL file.
  database_.execute("PRAGMA locking_mode = EXCLUSIVE;");
#endif
  // Check what the file holds before changing anything in it.
  const int version = database_.userVersion();
  if (version == 0 && database_.isEmpty()) {
    database_.execute(std::string("BEGIN;") + AnalyticsSchema::kCreateTables + "COMMIT;");
  } else if (version != AnalyticsSchema::kVersion) {
    throw SqliteError(path + ": not an analytics event store (schema version " + std::to_string(version) +
                      ", expected " + std::to_string(AnalyticsSchema::kVersion) + ")");
  }
  // Write-ahead logging lets the report read while the game writes, and makes
  // each small event transaction cheap.
  database_.execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
  insertEvent_.emplace(database_.prepare("INSERT INTO events (timestamp_us, name) VALUES (?1, ?2)"));
  insertParameter_.emplace(database_.prepare(
      "INSERT INTO event_parameters (event_id, position, name, text_value, number_value) "
      "VALUES (?1, ?2, ?3, ?4, ?5)"));
}

void AnalyticsEventStore::append(std::int64_t timestampMicroseconds, const std::string& name,
                                 const std::vector<AnalyticsParameter>& parameters) {
  // IMMEDIATE takes the write lock now rather than at the first insert. It stands outside the try
  // because a failed BEGIN leaves nothing to roll back.
  database_.execute("BEGIN IMMEDIATE");
  try {
    // SQLite rejects new bindings on a statement that has been stepped but not reset. Resetting
    // before use also covers one left behind by a failed append.
    insertEvent_->reset();
    insertEvent_->bindInteger(1, timestampMicroseconds).bindText(2, name);
    insertEvent_->step();
    // The row id must be read before the parameters go in, since their inserts change it. Event 7
    // with two parameters gets the rows (7, 0) and (7, 1).
    appendParameters(database_.lastInsertRowId(), parameters);
    database_.execute("COMMIT");
  } catch (const SqliteError&) {
    try {
      database_.execute("ROLLBACK");
    } catch (const SqliteError&) {
      // SQLite has already rolled back; the first error is the one to report.
    }
    throw;
  }
}

void AnalyticsEventStore::appendParameters(std::int64_t eventId, const std::vector<AnalyticsParameter>& parameters) {
  for (std::size_t position = 0; position < parameters.size(); ++position) {
    const AnalyticsParameter& parameter = parameters[position];
    SqliteStatement& insert = *insertParameter_;
    insert.reset();
    insert.bindInteger(1, eventId).bindInteger(2, static_cast<std::int64_t>(position)).bindText(3, parameter.name);
    // Both value columns are bound for each row, one of them to null, because SQLite's reset keeps
    // old bindings and a previous value could otherwise remain.
    if (const auto* text = std::get_if<std::string>(&parameter.value)) {
      insert.bindText(4, *text).bindNull(5);
    } else {
      insert.bindNull(4).bindReal(5, std::get<double>(parameter.value));
    }
    insert.step();
  }
}

}  // namespace engine
