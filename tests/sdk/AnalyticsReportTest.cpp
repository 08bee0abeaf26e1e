#include <gtest/gtest.h>

#include <sstream>

#include "AnalyticsFixture.h"
#include "sdk/analytics/AnalyticsReport.h"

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
    sdk->setAnalyticsCollectionEnabled(true);
  }

  void logTimes(const std::string& name, int times) {
    for (int i = 0; i < times; ++i) sdk->logEvent(name);
  }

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
    logTimes("level_start_career_Level_", 1);
    logTimes("level_start_career_Level_3b", 1);
    logTimes("level_start_career_Level_99999999999", 1);
    logTimes("level_restart_career_Level_4", 1);
    sdk->logEvent("level_start", "level", "Level_5");
    logImpression("BANNER", 0.001);
    logImpression("BANNER", 0.002);
    logImpression("INTER", 0.015);
    logImpression("INTER", 0.5, "EUR");
    sdk->logEvent("ad_impression");  // parameters lost: still an impression
  }
};

TEST_F(AnalyticsReportTest, CountsEachLevelStepAndSumsImpressionsPerFormatAndCurrency) {
  logHistory();
  const AnalyticsReport report = AnalyticsReport::read(settings.databasePath);
  EXPECT_EQ(report.levelFunnel(), (std::vector<LevelFunnelRow>{{1, 3, 2, 1}, {2, 1, 0, 1}, {10, 1, 1, 0}}));

  const auto& revenue = report.adRevenue();
  ASSERT_EQ(revenue.size(), 4u);
  const auto expectRow = [](const AdRevenueRow& row, const char* format, const char* currency, int impressions,
                            double total) {
    EXPECT_EQ(row.format, format);
    EXPECT_EQ(row.currency, currency);
    EXPECT_EQ(row.impressions, impressions);
    EXPECT_NEAR(row.revenue, total, 1e-12);
  };
  expectRow(revenue[0], "(none)", "(none)", 1, 0.0);
  expectRow(revenue[1], "BANNER", "USD", 2, 0.003);
  expectRow(revenue[2], "INTER", "EUR", 1, 0.5);
  expectRow(revenue[3], "INTER", "USD", 1, 0.015);
}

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

TEST_F(AnalyticsReportTest, AnEmptyStoreSaysThereIsNothingYet) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(engine::runAnalyticsReport(settings.databasePath, out, err), 0);
  EXPECT_NE(out.str().find("(no level events)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("(no ad impressions)"), std::string::npos) << out.str();
}

TEST_F(AnalyticsReportTest, ReadsAStoreTheGameIsStillWriting) {
  logTimes("level_start_career_Level_1", 2);
  EXPECT_EQ(AnalyticsReport::read(settings.databasePath).levelFunnel(),
            (std::vector<LevelFunnelRow>{{1, 2, 0, 0}}));
  logTimes("level_start_career_Level_1", 1);
  EXPECT_EQ(AnalyticsReport::read(settings.databasePath).levelFunnel(),
            (std::vector<LevelFunnelRow>{{1, 3, 0, 0}}));
}

TEST_F(AnalyticsReportTest, UnusableFilesFailWithAMessageNamingThem) {
  sdk.reset();
  const std::string missing = (dir() / "missing.db").string();
  const std::string text = (dir() / "text.db").string();
  std::ofstream(text) << "plain text, long enough to be read as a database header........................\n";
  const std::string foreign = (dir() / "foreign.db").string();
  {
    engine::SqliteDatabase other(foreign, engine::SqliteDatabase::Access::ReadWriteCreate);
    other.execute("CREATE TABLE scores (value INTEGER)");
  }
  struct Case {
    std::string path;
    const char* reason;
  };
  for (const Case& c : {Case{missing, "no analytics database at "}, Case{text, "cannot read the analytics database "},
                        Case{foreign, "is not an analytics database (schema version 0, expected 1)"},
                        Case{dir().string(), "no analytics database at "}}) {
    SCOPED_TRACE(c.path);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(engine::runAnalyticsReport(c.path, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str().rfind("analytics report: ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find(c.path), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
  }
  EXPECT_FALSE(std::filesystem::exists(missing)) << "reading never creates a file";
}

}  // namespace
