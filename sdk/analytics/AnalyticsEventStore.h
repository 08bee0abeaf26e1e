#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/sqlite/SqliteDatabase.h"
#include "sdk/sqlite/SqliteStatement.h"

namespace engine {

// The SQLite file the analytics SDK keeps its events in: one row per event and
// one row per parameter, in the order the parameters were given.
//
// Opening creates the file (and missing folders) with the current schema, and
// refuses, with an SqliteError, a file that is not a database, that holds other
// tables, or that carries another schema version: it never writes into data it
// does not understand. Not thread-safe by itself.
class AnalyticsEventStore {
 public:
  explicit AnalyticsEventStore(const std::string& path);

  // Stores one event with all its parameters, or nothing of it (one transaction).
  void append(std::int64_t timestampMicroseconds, const std::string& name,
              const std::vector<AnalyticsParameter>& parameters);

 private:
  void appendParameters(std::int64_t eventId, const std::vector<AnalyticsParameter>& parameters);

  SqliteDatabase database_;
  // Prepared once the schema exists; declared after the database so they are
  // finalised before it closes.
  std::optional<SqliteStatement> insertEvent_;
  std::optional<SqliteStatement> insertParameter_;
};

}  // namespace engine
