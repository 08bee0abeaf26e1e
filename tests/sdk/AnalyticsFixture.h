/*
 * Runs an SQLite-backed analytics SDK on a store in a scratch folder and reads the stored events
 * back through a second, read-only connection. SetUp fills the settings but opens nothing, so a
 * test can still change them before makeSdk() builds the SDK from them. The clock given to the SDK
 * reads clockMicroseconds anew on each call, so moving that member affects an SDK that already
 * exists. The readers open the database file themselves, so they show what reached the file and
 * not what the SDK holds in memory.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/analytics/SqliteAnalyticsSdk.h"
#include "sdk/sqlite/SqliteDatabase.h"
#include "tests/common/ScratchFolder.h"

// Each test gets a fresh folder for its event store and an empty log.
class AnalyticsFixture : public ::testing::Test {
 protected:
  struct StoredEvent {
    std::int64_t timestampMicroseconds = 0;
    std::string name;
    std::vector<engine::AnalyticsParameter> parameters;
  };

  // A fixed clock: 2024-01-01 00:00:00 UTC.
  static constexpr std::int64_t kClockMicroseconds = 1'704'067'200'000'000;
  // What the clock reads now; a test moves it to spread events over time.
  std::int64_t clockMicroseconds = kClockMicroseconds;

  void SetUp() override {
    settings.databasePath = (dir_ / "events.db").string();
    settings.dependencyCheckLatencySeconds = 0.01;
    engine::Log::shared().clear();
  }

  // Members are destroyed in reverse order of declaration, so scratch_ would go before sdk; the
  // reset ends the SDK while its folder object still lives.
  void TearDown() override {
    sdk.reset();
  }

  engine::SqliteAnalyticsSdk& makeSdk() {
    sdk.reset();  // one writer at a time, as in the game
    sdk = std::make_unique<engine::SqliteAnalyticsSdk>(settings, [this] {
      return std::chrono::system_clock::time_point(std::chrono::microseconds(clockMicroseconds));
    });
    return *sdk;
  }

  // Every stored event with its parameters, in the order they were logged.
  std::vector<StoredEvent> storedEvents() const {
    engine::SqliteDatabase database(settings.databasePath, engine::SqliteDatabase::Access::ReadOnly);
    std::vector<StoredEvent> events;
    // Ordered by id, since events logged under an unmoved clock share one timestamp.
    engine::SqliteStatement query = database.prepare("SELECT id, timestamp_us, name FROM events ORDER BY id");
    engine::SqliteStatement parameters = database.prepare(
        "SELECT name, text_value, number_value FROM event_parameters WHERE event_id = ?1 ORDER BY position");
    while (query.step()) {
      StoredEvent& event = events.emplace_back();
      event.timestampMicroseconds = query.columnInteger(1);
      event.name = query.columnText(2);
      // SQLite refuses new bindings on a statement that has been stepped, so it is reset for each
      // event.
      parameters.reset();
      parameters.bindInteger(1, query.columnInteger(0));
      while (parameters.step()) {
        // A null text_value marks a number parameter.
        if (parameters.columnIsNull(1)) {
          event.parameters.push_back(engine::AnalyticsParameter::number(parameters.columnText(0), parameters.columnReal(2)));
        } else {
          event.parameters.push_back(engine::AnalyticsParameter::text(parameters.columnText(0), parameters.columnText(1)));
        }
      }
    }
    return events;
  }

  std::vector<std::string> storedNames() const {
    std::vector<std::string> names;
    for (const StoredEvent& event : storedEvents()) names.push_back(event.name);
    return names;
  }

  static std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  const std::filesystem::path& dir() const { return dir_; }

  engine::AnalyticsSettings settings;
  std::unique_ptr<engine::SqliteAnalyticsSdk> sdk;

 private:
  test_support::ScratchFolder scratch_{"analytics-test"};
  const std::filesystem::path dir_ = scratch_.path();
};
