/*
 * Logs events with known names, values and times through the SDK, then checks the report built
 * from the same database file, both as rows and as printed text or an SVG picture.
 * AnalyticsReport::read gives the rows, while runAnalyticsReport returns 0 or 1 and writes to the
 * two streams it is handed. The first fixture switches collection on, without which nothing would
 * be stored; the second extends it by moving the clock, so that days and play sessions can be told
 * apart. Most tests leave the SDK open while the report reads, so they also depend on a reader and
 * a writer sharing the store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "AnalyticsFixture.h"
#include "sdk/analytics/AnalyticsReport.h"
#include "sdk/analytics/ReportPicture.h"

namespace {

using engine::AdRevenueRow;
using engine::AnalyticsParameter;
using engine::AnalyticsReport;
using engine::LevelFunnelRow;

class AnalyticsReportTest : public AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    makeSdk();
    // Collection starts off in a new SDK, and events logged before this call would be dropped.
    sdk->setAnalyticsCollectionEnabled(true);
  }

  void logTimes(const std::string& name, int times) {
    for (int i = 0; i < times; ++i) sdk->logEvent(name);
  }

  // The names and parameters are those the report groups by: ad_format and currency choose the
  // row, and value is added to its revenue.
  void logImpression(const std::string& format, double value, const std::string& currency = "USD") {
    sdk->logEvent("ad_impression", {AnalyticsParameter::text("ad_platform", "Mediation"),
                                    AnalyticsParameter::text("ad_source", "Network A"),
                                    AnalyticsParameter::text("ad_unit_name", "unit"),
                                    AnalyticsParameter::text("ad_format", format),
                                    AnalyticsParameter::number("value", value),
                                    AnalyticsParameter::text("currency", currency)});
  }

  // A small play history: three levels, noise that looks like level events,
  // and impressions of two formats, one of them partly paid in another currency.
  void logHistory() {
    logTimes("level_start_career_Level_1", 3);
    logTimes("level_complete_career_Level_1", 2);
    logTimes("level_fail_career_Level_1", 1);
    logTimes("level_start_career_Level_2", 1);
    logTimes("level_fail_career_Level_2", 1);
    logTimes("level_start_career_Level_10", 1);
    logTimes("level_complete_career_Level_10", 1);
    // From here to Level_5 no event may add a funnel row: a name without a number, one with a
    // letter after it, a number too large for a 32-bit int, a different step, and a level given as
    // a parameter and not in the name.
    logTimes("level_start_career_Level_", 1);
    logTimes("level_start_career_Level_3b", 1);
    logTimes("level_start_career_Level_99999999999", 1);
    logTimes("level_restart_career_Level_4", 1);
    sdk->logEvent("level_start", "level", "Level_5");
    logImpression("BANNER", 0.001);
    logImpression("BANNER", 0.002);
    logImpression("INTER", 0.015);
    // The same format in another currency needs its own row, since amounts in different currencies
    // cannot be added.
    logImpression("INTER", 0.5, "EUR");
    sdk->logEvent("ad_impression");  // parameters lost: still an impression
  }
};

TEST_F(AnalyticsReportTest, CountsEachLevelStepAndSumsImpressionsPerFormatAndCurrency) {
  logHistory();
  const AnalyticsReport report = AnalyticsReport::read(settings.databasePath);
  // Each row reads level, started, completed, failed. Level 10 comes after level 2, so the order
  // is by number; sorted as text, "10" would come before "2".
  EXPECT_EQ(report.levelFunnel(), (std::vector<LevelFunnelRow>{{1, 3, 2, 1}, {2, 1, 0, 1}, {10, 1, 1, 0}}));

  const auto& revenue = report.adRevenue();
  // Five impressions fall into four rows, because only the two BANNER ones share both format and
  // currency.
  ASSERT_EQ(revenue.size(), 4u);
  const auto expectRow = [](const AdRevenueRow& row, const char* format, const char* currency, int impressions,
                            double total) {
    EXPECT_EQ(row.format, format);
    EXPECT_EQ(row.currency, currency);
    EXPECT_EQ(row.impressions, impressions);
    // A tolerance is used because decimal fractions such as 0.001 have no exact binary form, so a
    // sum can differ in its last digits.
    EXPECT_NEAR(row.revenue, total, 1e-12);
  };
  expectRow(revenue[0], "(none)", "(none)", 1, 0.0);
  expectRow(revenue[1], "BANNER", "USD", 2, 0.003);
  expectRow(revenue[2], "INTER", "EUR", 1, 0.5);
  expectRow(revenue[3], "INTER", "USD", 1, 0.015);
}

// The whole output is compared, so column widths and the six decimals of revenue are part of what
// the test fixes: 0.0025 + 0.0005 prints as 0.003000. Level 2 has no failure events and still
// shows a 0.
TEST_F(AnalyticsReportTest, PrintsBothTablesAndSucceeds) {
  logTimes("level_start_career_Level_2", 4);
  logTimes("level_complete_career_Level_2", 3);
  logImpression("MREC", 0.0025);
  logImpression("MREC", 0.0005);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(engine::runAnalyticsReport(settings.databasePath, out, err), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(),
            "Level funnel\n"
            "  level   started  completed  failed\n"
            "      2         4          3       0\n"
            "\n"
            "Ad impressions by format\n"
            "  format    currency   impressions       revenue\n"
            "  MREC      USD                  2      0.003000\n");
}

// Level 1 has 2 starts and 1 + 1 ends, which is equal and stays unmarked. Level 3 has 1 start and
// 2 failures, so it gets the star and the note below the table.
TEST_F(AnalyticsReportTest, ALevelWithMoreEndsThanStartsIsMarked) {
  logTimes("level_start_career_Level_1", 2);
  logTimes("level_complete_career_Level_1", 1);
  logTimes("level_fail_career_Level_1", 1);
  logTimes("level_fail_career_Level_3", 2);
  logTimes("level_start_career_Level_3", 1);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(engine::runAnalyticsReport(settings.databasePath, out, err), 0);
  // Only the text before the blank line that precedes the ad table is compared, which leaves the
  // impressions out of this test.
  EXPECT_EQ(out.str().substr(0, out.str().find("\n\nAd impressions")),
            "Level funnel\n"
            "  level   started  completed  failed\n"
            "      1         2          1       1\n"
            "      3         1          0       2  *\n"
            "  * more completions and failures than starts: some starts were not recorded\n"
            "    (events are kept only once the analytics check has answered)");
}

// A store with a schema but no events is a success with a placeholder line in each table, unlike a
// missing file, which is an error.
TEST_F(AnalyticsReportTest, AnEmptyStoreSaysThereIsNothingYet) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(engine::runAnalyticsReport(settings.databasePath, out, err), 0);
  EXPECT_NE(out.str().find("(no level events)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("(no ad impressions)"), std::string::npos) << out.str();
}

// The SDK keeps its connection open throughout. The second read must count 3 starts, so each read
// has to see what was committed since the last one.
TEST_F(AnalyticsReportTest, ReadsAStoreTheGameIsStillWriting) {
  logTimes("level_start_career_Level_1", 2);
  EXPECT_EQ(AnalyticsReport::read(settings.databasePath).levelFunnel(),
            (std::vector<LevelFunnelRow>{{1, 2, 0, 0}}));
  logTimes("level_start_career_Level_1", 1);
  EXPECT_EQ(AnalyticsReport::read(settings.databasePath).levelFunnel(),
            (std::vector<LevelFunnelRow>{{1, 3, 0, 0}}));
}

TEST_F(AnalyticsReportTest, UnusableFilesFailWithAMessageNamingThem) {
  // No SDK is needed here: each case names a path of its own and not the store that SetUp chose.
  sdk.reset();
  const std::string missing = (dir() / "missing.db").string();
  const std::string text = (dir() / "text.db").string();
  std::ofstream(text) << "plain text, long enough to be read as a database header........................\n";
  const std::string foreign = (dir() / "foreign.db").string();
  {
    engine::SqliteDatabase other(foreign, engine::SqliteDatabase::Access::ReadWriteCreate);
    // This is a sound SQLite file with a foreign table. It never sets a schema version, so it
    // reads as version 0 and is turned away by that number, not as unreadable.
    other.execute("CREATE TABLE scores (value INTEGER)");
  }
  struct Case {
    std::string path;
    const char* reason;
  };
  // The folder itself is the last case: it exists, yet it must be reported like a missing file.
  for (const Case& c : {Case{missing, "no analytics database at "}, Case{text, "cannot read the analytics database "},
                        Case{foreign, "is not an analytics database (schema version 0, expected 1)"},
                        Case{dir().string(), "no analytics database at "}}) {
    SCOPED_TRACE(c.path);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(engine::runAnalyticsReport(c.path, out, err), 1);
    EXPECT_EQ(out.str(), "");
    // rfind with position 0 can match only at the very start, so this checks the prefix of the
    // message.
    EXPECT_EQ(err.str().rfind("analytics report: ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find(c.path), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
  }
  // SQLite creates a missing file when opened for writing with creation allowed, so this would
  // catch a reader opened in that mode.
  EXPECT_FALSE(std::filesystem::exists(missing)) << "reading never creates a file";
}

}  // namespace

namespace {

// Two days of play: on the first, a session that stops at level 2 and, two
// hours later, one that fails level 2 and stops; on the second, a session
// that stops at level 3. Impressions and a rewarded moment on both days.
class AnalyticsReportOverTimeTest : public AnalyticsReportTest {
 protected:
  // One minute in microseconds, the unit of the fixture's clock.
  static constexpr std::int64_t kMinute = 60'000'000;

  // Counts from the fixed start and not from the previous call: at(125) is 02:05 on the first day,
  // whatever came before.
  void at(std::int64_t minutesFromStart) { clockMicroseconds = kClockMicroseconds + minutesFromStart * kMinute; }

  void logTwoDays() {
    at(0);
    logTimes("level_start_career_Level_1", 1);
    at(3);
    logTimes("level_complete_career_Level_1", 1);
    logImpression("INTER", 0.02);
    at(4);
    logTimes("level_start_career_Level_2", 1);
    // The 121 minutes since at(4) must begin a new session, while the gaps of one to three minutes
    // around it must not.
    at(125);
    logTimes("level_start_career_Level_2", 1);
    sdk->logEvent("RewardedVideoGiven_GamePlay_1");
    at(128);
    logTimes("level_fail_career_Level_2", 1);
    // Minute 1450 is 00:10 on 2024-01-02, just past midnight UTC, so the events below belong to
    // the second day.
    at(24 * 60 + 10);
    logTimes("level_start_career_Level_3", 1);
    logImpression("BANNER", 0.001);
    logImpression("BANNER", 0.002);
    sdk->logEvent("RewardedVideoFailed_GamePlay_1");
  }
};

}  // namespace

TEST_F(AnalyticsReportOverTimeTest, SumsEachDayAndFindsTheLevelsWherePlaySessionsEnd) {
  logTwoDays();
  const AnalyticsReport report = AnalyticsReport::read(settings.databasePath);

  ASSERT_EQ(report.dailyAds().size(), 2u);
  EXPECT_EQ(report.dailyAds()[0].day, "2024-01-01");
  EXPECT_EQ(report.dailyAds()[0].impressions, 1);
  EXPECT_DOUBLE_EQ(report.dailyAds()[0].revenue, 0.02);
  EXPECT_EQ(report.dailyAds()[1].day, "2024-01-02");
  EXPECT_EQ(report.dailyAds()[1].impressions, 2);
  EXPECT_DOUBLE_EQ(report.dailyAds()[1].revenue, 0.003);

  // The moment is the part of the event name before its first underscore, so
  // RewardedVideoGiven_GamePlay_1 counts as RewardedVideoGiven.
  ASSERT_EQ(report.dailyMoments().size(), 2u);
  EXPECT_EQ(report.dailyMoments()[0].moment, "RewardedVideoGiven");
  EXPECT_EQ(report.dailyMoments()[1].moment, "RewardedVideoFailed");
  EXPECT_EQ(report.dailyMoments()[1].day, "2024-01-02");

  // Rows read level, sessions ended. The sessions of minutes 0 to 4 and 125 to 128 both end at
  // level 2; the one on the second day ends at level 3. Level 1 has no row, as play went on after
  // it.
  EXPECT_EQ(report.leavePoints(), (std::vector<engine::LeavePointRow>{{2, 2}, {3, 1}}));
}

TEST_F(AnalyticsReportOverTimeTest, DrawsEveryPanelIntoTheSvgFileItIsGiven) {
  logTwoDays();
  const std::string svgPath = (dir() / "report.svg").string();
  std::ostringstream out, err;
  ASSERT_EQ(engine::runAnalyticsReport(settings.databasePath, out, err, svgPath), 0) << err.str();
  std::ifstream in(svgPath);
  const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  // The texts include values as well as titles: 0.003 USD is the sum of the two BANNER impressions
  // of the second day.
  for (const char* expected : {"Level funnel", "Ads per day", "Where players leave", "level 2: 2 sessions ended",
                               "level 1: 1 completed", "2024-01-02: 0.003 USD"})
    EXPECT_NE(svg.find(expected), std::string::npos) << expected;
  EXPECT_NE(out.str().find("Picture: " + svgPath), std::string::npos);
}

namespace {

// The part of the picture from the panel titled `from` to the next panel's title.
std::string panelOf(const std::string& svg, const std::string& from) {
  // A title that is not in the picture gives npos here, and substr then throws std::out_of_range,
  // which fails the test.
  const auto start = svg.find(from);
  // The search begins at the title's text, past the class attribute of its own element, so the
  // first match belongs to the next panel. The last panel has no match and runs to the end.
  const auto end = svg.find("class=\"title\"", start);
  return svg.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The values a panel's scale shows at its grid lines; `anchor` "end" for the
// left-hand scale, "start" for the right-hand one.
std::vector<double> ticks(const std::string& panel, const std::string& anchor) {
  // The regex needs a name of its own, since sregex_iterator keeps a pointer to it and does not
  // accept a temporary.
  const std::regex tick("class=\"axis tick\" text-anchor=\"" + anchor + "\">([^<]*)<");
  std::vector<double> values;
  // Values come in document order. A label that does not begin with a number makes std::stod
  // throw.
  for (std::sregex_iterator it(panel.begin(), panel.end(), tick), end; it != end; ++it) values.push_back(std::stod((*it)[1]));
  return values;
}

std::vector<std::string> axisTitles(const std::string& panel) {
  const std::regex title("class=\"axis-title\"[^>]*>([^<]*)<");
  std::vector<std::string> titles;
  for (std::sregex_iterator it(panel.begin(), panel.end(), title), end; it != end; ++it) titles.push_back((*it)[1]);
  return titles;
}

}  // namespace

// Counts are whole: their scales step by whole numbers whatever the largest
// count, and every axis says what it measures.
TEST_F(AnalyticsReportOverTimeTest, CountScalesStepByWholeNumbersAndEveryAxisHasItsTitle) {
  logTwoDays();
  int plays = 2;  // level 2 started twice: the most of any count
  // The additions build up, so the level 2 starts are 2, then 3, then 50 as the loop runs.
  for (const int more : {0, 1, 47}) {
    // The clock still stands at minute 1450, so the added starts are all logged on the second day.
    logTimes("level_start_career_Level_2", more);
    plays += more;
    const std::string svg = engine::renderReportSvg(AnalyticsReport::read(settings.databasePath));
    const std::string funnel = panelOf(svg, "Level funnel"), days = panelOf(svg, "Ads per day"),
                      leaving = panelOf(svg, "Where players leave");
    // The left-hand scale of the days panel is missing here because it shows money, which may step
    // by fractions; its right-hand scale shows the counts.
    for (const auto& [name, values] : {std::pair{"funnel", ticks(funnel, "end")}, std::pair{"leaving", ticks(leaving, "end")},
                                       std::pair{"ad counts", ticks(days, "start")}}) {
      ASSERT_EQ(values.size(), 5u) << name << " with " << plays << " plays";
      EXPECT_EQ(values.front(), 0) << name;
      for (double v : values) EXPECT_EQ(v, std::round(v)) << name << " with " << plays << " plays";
    }
    EXPECT_GE(ticks(funnel, "end").back(), plays);
    // The bound leaves room for small counts: with 2 plays, five whole ticks from 0 already reach
    // 4, twice the count. With 50 plays the top must lie from 50 to 149.
    EXPECT_LT(ticks(funnel, "end").back(), 3 * plays) << "a scale far above the largest count";
    EXPECT_EQ(ticks(days, "end").size(), 5u);
    EXPECT_EQ(axisTitles(funnel), (std::vector<std::string>{"plays", "level"}));
    EXPECT_EQ(axisTitles(days), (std::vector<std::string>{"USD", "date", "impressions, ad moments"}));
    EXPECT_EQ(axisTitles(leaving), (std::vector<std::string>{"play sessions", "level"}));
  }
}

// The store is readable and has rows, so the failure can come only from the picture, whose missing
// folder is not created for it.
TEST_F(AnalyticsReportTest, APictureThatCannotBeWrittenFailsWithItsPath) {
  logHistory();
  std::ostringstream out, err;
  EXPECT_EQ(engine::runAnalyticsReport(settings.databasePath, out, err, (dir() / "no-such-folder" / "r.svg").string()), 1);
  EXPECT_NE(err.str().find("cannot write the picture to"), std::string::npos) << err.str();
}
