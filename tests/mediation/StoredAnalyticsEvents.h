/*
 * Reads the analytics database back into plain values, so that tests can compare what was logged.
 * One query walks the events by id, and a second, prepared once, is run again for the parameters
 * of each event.
 */
#pragma once

#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/sqlite/SqliteDatabase.h"
#include "sdk/sqlite/SqliteStatement.h"

// One event as the analytics SDK stored it.
struct StoredAnalyticsEvent {
  std::string name;
  std::vector<engine::AnalyticsParameter> parameters;
};

// Every event of the analytics database at `path`, with its parameters, in
// the order they were logged.
inline std::vector<StoredAnalyticsEvent> readStoredAnalyticsEvents(const std::string& path) {
  engine::SqliteDatabase database(path, engine::SqliteDatabase::Access::ReadOnly);
  engine::SqliteStatement events = database.prepare("SELECT id, name FROM events ORDER BY id");
  engine::SqliteStatement parameters = database.prepare(
      "SELECT name, text_value, number_value FROM event_parameters WHERE event_id = ?1 ORDER BY position");
  std::vector<StoredAnalyticsEvent> stored;
  while (events.step()) {
    // This reference holds only until the next emplace_back, which may move the vector's elements.
    StoredAnalyticsEvent& event = stored.emplace_back();
    event.name = events.columnText(1);
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so the reset
    // comes first.
    parameters.reset();
    parameters.bindInteger(1, events.columnInteger(0));
    while (parameters.step()) {
      // A NULL text_value marks a number: a row of "level", NULL, 3 becomes the number 3, while
      // any non-NULL text is read as text.
      event.parameters.push_back(
          parameters.columnIsNull(1)
              ? engine::AnalyticsParameter::number(parameters.columnText(0), parameters.columnReal(2))
              : engine::AnalyticsParameter::text(parameters.columnText(0), parameters.columnText(1)));
    }
  }
  return stored;
}

inline std::vector<std::string> storedAnalyticsEventNames(const std::string& path) {
  std::vector<std::string> names;
  for (const StoredAnalyticsEvent& event : readStoredAnalyticsEvents(path)) names.push_back(event.name);
  return names;
}
