/*
 * Reads a recorded event database into summary rows and presents them as text and, on request, as
 * an SVG picture. Control runs from runAnalyticsReport to AnalyticsReport::read, which checks the
 * file and its schema version, then fills the report through one reader function per table. The
 * readers share only the open database and the level name parsing, so their order does not matter.
 * Failures travel up as exceptions and become a message and an exit code at the outermost
 * function.
 */
#include "sdk/analytics/AnalyticsReport.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "sdk/analytics/AnalyticsSchema.h"
#include "sdk/analytics/ReportPicture.h"
#include "sdk/sqlite/SqliteDatabase.h"
#include "sdk/sqlite/SqliteError.h"

namespace engine {

namespace {

// Selects the LevelFunnelRow counter an event adds to; readLeavePoints uses the prefixes but
// ignores the step.
enum class LevelStep { Started, Completed, Failed };

// No prefix is the beginning of another, so a name matches at most one entry and the order of the
// entries is free.
constexpr std::pair<std::string_view, LevelStep> kLevelPrefixes[] = {
    {"level_start_career_Level_", LevelStep::Started},
    {"level_complete_career_Level_", LevelStep::Completed},
    {"level_fail_career_Level_", LevelStep::Failed},
};

// The level number of a level event name: the prefix followed by nothing but
// decimal digits. Other names (and numbers too large for an int) are not level events.
std::optional<int> levelNumber(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  // The emptiness test is needed because all_of is true for an empty range. The digit test also
  // keeps out a minus sign, which from_chars would accept.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int level = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return level;
}

// Lets SQL count each distinct name, then merges the names in C++ by parsed level. Names ending in
// "Level_7" and "Level_07" are separate groups in the query but both parse to 7, which is why the
// counts are added rather than assigned.
std::vector<LevelFunnelRow> readLevelFunnel(SqliteDatabase& database) {
  // LIKE narrows the rows (its "_" matches any character); the exact test is levelNumber().
  SqliteStatement query = database.prepare(
      "SELECT name, COUNT(*) FROM events WHERE name LIKE 'level_%_career_Level_%' GROUP BY name");
  // The ordered map gives the rows their ascending level order; the query itself sorts nothing.
  std::map<int, LevelFunnelRow> byLevel;
  while (query.step()) {
    const std::string name = query.columnText(0);
    for (const auto& [prefix, step] : kLevelPrefixes) {
      const auto level = levelNumber(name, prefix);
      if (!level) continue;
      LevelFunnelRow& row = byLevel[*level];
      row.level = *level;
      const std::int64_t count = query.columnInteger(1);
      if (step == LevelStep::Started) row.started += count;
      if (step == LevelStep::Completed) row.completed += count;
      if (step == LevelStep::Failed) row.failed += count;
    }
  }
  std::vector<LevelFunnelRow> rows;
  for (const auto& entry : byLevel) rows.push_back(entry.second);
  return rows;
}

// The left joins keep an impression that lacks a parameter, and TOTAL gives 0.0 where SUM would
// give NULL if no row of a group has a number. The selected columns must stay in the field order
// of AdRevenueRow, because the rows are built by position.
std::vector<AdRevenueRow> readAdRevenue(SqliteDatabase& database) {
  // An impression whose parameters are missing still counts, under "(none)".
  SqliteStatement query = database.prepare(R"sql(
      SELECT COALESCE(format.text_value, '(none)'), COALESCE(currency.text_value, '(none)'),
             COUNT(*), TOTAL(value.number_value)
      FROM events
      LEFT JOIN event_parameters AS format ON format.event_id = events.id AND format.name = 'ad_format'
      LEFT JOIN event_parameters AS currency ON currency.event_id = events.id AND currency.name = 'currency'
      LEFT JOIN event_parameters AS value ON value.event_id = events.id AND value.name = 'value'
      WHERE events.name = 'ad_impression'
      GROUP BY 1, 2
      ORDER BY 1, 2)sql");
  std::vector<AdRevenueRow> rows;
  while (query.step()) {
    rows.push_back({query.columnText(0), query.columnText(1), query.columnInteger(2), query.columnReal(3)});
  }
  return rows;
}

// 30 minutes in microseconds, the unit of timestamp_us: 30 * 60 * 1,000,000 = 1,800,000,000.
constexpr std::int64_t kSessionGapMicroseconds = 30LL * 60 * 1'000'000;

// Groups impressions by UTC day: the integer division turns microseconds into whole seconds, which
// 'unixepoch' expects. The column order must match the fields of DailyAdRow.
std::vector<DailyAdRow> readDailyAds(SqliteDatabase& database) {
  SqliteStatement query = database.prepare(R"sql(
      SELECT date(events.timestamp_us / 1000000, 'unixepoch'), COALESCE(currency.text_value, '(none)'),
             COUNT(*), TOTAL(value.number_value)
      FROM events
      LEFT JOIN event_parameters AS currency ON currency.event_id = events.id AND currency.name = 'currency'
      LEFT JOIN event_parameters AS value ON value.event_id = events.id AND value.name = 'value'
      WHERE events.name = 'ad_impression'
      GROUP BY 1, 2
      ORDER BY 1, 2)sql");
  std::vector<DailyAdRow> rows;
  while (query.step()) rows.push_back({query.columnText(0), query.columnText(1), query.columnInteger(2), query.columnReal(3)});
  return rows;
}

// Counts per day the events that are neither impressions nor level events, grouped by the part of
// the name before its first underscore. The ESCAPE clause makes the underscore in the pattern
// literal, so a name such as "levels" is not excluded.
std::vector<DailyMomentRow> readDailyMoments(SqliteDatabase& database) {
  SqliteStatement query = database.prepare(R"sql(
      SELECT date(timestamp_us / 1000000, 'unixepoch'), name, COUNT(*)
      FROM events
      WHERE name <> 'ad_impression' AND name NOT LIKE 'level\_%' ESCAPE '\'
      GROUP BY 1, 2)sql");
  std::map<std::pair<std::string, std::string>, std::int64_t> counts;
  while (query.step()) {
    const std::string name = query.columnText(1);
    // Without an underscore find returns npos and substr keeps the whole name. Different names
    // with the same first part add up under one key for the day.
    counts[{query.columnText(0), name.substr(0, name.find('_'))}] += query.columnInteger(2);
  }
  std::vector<DailyMomentRow> rows;
  for (const auto& [key, count] : counts) rows.push_back({key.first, key.second, count});
  return rows;
}

// Splits the level events into sessions and counts the last level of each. With level 3 at minute
// 0, level 4 at minute 10 and level 5 at minute 50, the 40-minute gap ends a session at level 4,
// and the end of the data ends another at level 5. Ordering by id as well settles equal
// timestamps.
std::vector<LeavePointRow> readLeavePoints(SqliteDatabase& database) {
  SqliteStatement query = database.prepare(
      "SELECT timestamp_us, name FROM events WHERE name LIKE 'level_%_career_Level_%' ORDER BY timestamp_us, id");
  std::map<int, std::int64_t> ended;
  std::optional<int> lastLevel;
  std::int64_t lastTime = 0;
  while (query.step()) {
    const std::int64_t time = query.columnInteger(0);
    std::optional<int> level;
    for (const auto& [prefix, step] : kLevelPrefixes) {
      if (!level) level = levelNumber(query.columnText(1), prefix);
    }
    // A name that only resembles a level event must not move lastTime, or it could hide a gap.
    if (!level) continue;
    // The session closes at the level before the gap, so this must run before lastLevel and
    // lastTime are updated. A gap of exactly 30 minutes does not split a session.
    if (lastLevel && time - lastTime > kSessionGapMicroseconds) ++ended[*lastLevel];
    lastLevel = level;
    lastTime = time;
  }
  // No later event closes the final session, so it is counted here; with no level events there is
  // nothing to count.
  if (lastLevel) ++ended[*lastLevel];
  std::vector<LeavePointRow> rows;
  for (const auto& [level, count] : ended) rows.push_back({level, count});
  return rows;
}

}  // namespace

AnalyticsReport AnalyticsReport::read(const std::string& databasePath) {
  // The error_code overload reports a failed lookup as false instead of throwing a filesystem
  // error, so it gets the same message as a missing file.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(databasePath, ignored)) {
    throw std::runtime_error("no analytics database at " + databasePath);
  }
  try {
    SqliteDatabase database(databasePath, SqliteDatabase::Access::ReadOnly);
    const int version = database.userVersion();
    // Checked before the queries, which rely on the tables and columns of this schema version.
    if (version != AnalyticsSchema::kVersion) {
      throw std::runtime_error(databasePath + " is not an analytics database (schema version " +
                               std::to_string(version) + ", expected " +
                               std::to_string(AnalyticsSchema::kVersion) + ")");
    }
    AnalyticsReport report;
    report.levelFunnel_ = readLevelFunnel(database);
    report.adRevenue_ = readAdRevenue(database);
    report.dailyAds_ = readDailyAds(database);
    report.dailyMoments_ = readDailyMoments(database);
    report.leavePoints_ = readLeavePoints(database);
    return report;
  } catch (const SqliteError& error) {
    // Callers then need to handle only std::runtime_error, whichever step failed.
    throw std::runtime_error(std::string("cannot read the analytics database ") + error.what());
  }
}

// Writes the level funnel and the revenue by format only; the daily rows and leave points are
// reached through the accessors. Each setw applies to one field, while left, right and fixed
// persist, so the revenue rows switch them back after use.
void AnalyticsReport::print(std::ostream& out) const {
  out << "Level funnel\n";
  if (levelFunnel_.empty()) {
    out << "  (no level events)\n";
  } else {
    out << std::setw(7) << "level" << std::setw(10) << "started" << std::setw(11) << "completed" << std::setw(8)
        << "failed" << '\n';
  }
  bool anyIncomplete = false;
  for (const LevelFunnelRow& row : levelFunnel_) {
    out << std::setw(7) << row.level << std::setw(10) << row.started << std::setw(11) << row.completed
        << std::setw(8) << row.failed << (row.endsOutnumberStarts() ? "  *" : "") << '\n';
    anyIncomplete = anyIncomplete || row.endsOutnumberStarts();
  }
  if (anyIncomplete) {
    out << "  * more completions and failures than starts: some starts were not recorded\n"
           "    (events are kept only once the analytics check has answered)\n";
  }

  out << "\nAd impressions by format\n";
  if (adRevenue_.empty()) {
    out << "  (no ad impressions)\n";
  } else {
    out << "  " << std::left << std::setw(10) << "format" << std::setw(10) << "currency" << std::right
        << std::setw(12) << "impressions" << std::setw(14) << "revenue" << '\n';
  }
  for (const AdRevenueRow& row : adRevenue_) {
    out << "  " << std::left << std::setw(10) << row.format << std::setw(10) << row.currency << std::right
        << std::setw(12) << row.impressions << std::setw(14) << std::fixed << std::setprecision(6) << row.revenue
        << std::defaultfloat << '\n';
  }
}

// The text is printed before the picture is attempted, so a failed picture returns 1 with the
// report already in `out`.
int runAnalyticsReport(const std::string& databasePath, std::ostream& out, std::ostream& err,
                       const std::string& svgPath) {
  try {
    const AnalyticsReport report = AnalyticsReport::read(databasePath);
    report.print(out);
    if (!svgPath.empty()) {
      std::ofstream svg(svgPath, std::ios::binary | std::ios::trunc);
      svg << renderReportSvg(report);
      // Closing flushes the buffer, so the check below catches a failed final write as well as a
      // file that could not be opened.
      svg.close();
      if (!svg) throw std::runtime_error("cannot write the picture to " + svgPath);
      out << "\nPicture: " << svgPath << '\n';
    }
    return 0;
  } catch (const std::exception& error) {
    err << "analytics report: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace engine
