#pragma once

namespace engine {

// The tables of the analytics event store, shared by the SDK that writes it and
// the report that reads it. The version is kept in the database's user_version,
// so neither side touches a file it does not understand.
struct AnalyticsSchema {
  static constexpr int kVersion = 1;

  static constexpr const char* kCreateTables = R"sql(
    CREATE TABLE events (
      id INTEGER PRIMARY KEY,
      timestamp_us INTEGER NOT NULL,
      name TEXT NOT NULL
    );
    CREATE INDEX events_by_name ON events(name);
    CREATE TABLE event_parameters (
      event_id INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
      position INTEGER NOT NULL,
      name TEXT NOT NULL,
      text_value TEXT,
      number_value REAL,
      PRIMARY KEY (event_id, position),
      CHECK ((text_value IS NULL) <> (number_value IS NULL))
    );
    PRAGMA user_version = 1;
  )sql";
};

}  // namespace engine
