#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "sdk/analytics/AdRevenueRow.h"
#include "sdk/analytics/DailyAdRow.h"
#include "sdk/analytics/DailyMomentRow.h"
#include "sdk/analytics/LeavePointRow.h"
#include "sdk/analytics/LevelFunnelRow.h"

namespace engine {

// What the analytics event store says about play and advertising: per level,
// how often it was started, completed and failed (from the level_start_career_Level_N,
// level_complete_career_Level_N and level_fail_career_Level_N events), and per
// ad format the impressions and their revenue (from the ad_impression events'
// ad_format, value and currency parameters); per day the impressions, their
// revenue and the other ad moments; and the levels where play sessions end.
// Revenue is summed per currency, never across currencies.
class AnalyticsReport {
 public:
  // Reads the store at `databasePath` without changing it. Throws
  // std::runtime_error with a message for a reader when the file is missing or
  // is not an analytics event store.
  static AnalyticsReport read(const std::string& databasePath);

  const std::vector<LevelFunnelRow>& levelFunnel() const { return levelFunnel_; }
  const std::vector<AdRevenueRow>& adRevenue() const { return adRevenue_; }
  const std::vector<DailyAdRow>& dailyAds() const { return dailyAds_; }
  const std::vector<DailyMomentRow>& dailyMoments() const { return dailyMoments_; }
  const std::vector<LeavePointRow>& leavePoints() const { return leavePoints_; }

  void print(std::ostream& out) const;

 private:
  std::vector<LevelFunnelRow> levelFunnel_;  // by level number
  std::vector<AdRevenueRow> adRevenue_;      // by format, then currency
  std::vector<DailyAdRow> dailyAds_;         // by day, then currency
  std::vector<DailyMomentRow> dailyMoments_;  // by day, then moment
  std::vector<LeavePointRow> leavePoints_;   // by level number
};

// The command behind "analytics report": prints the report of `databasePath`
// to `out` (and, given `svgPath`, draws it into that SVG file) and returns 0,
// or writes why it cannot to `err` and returns 1.
int runAnalyticsReport(const std::string& databasePath, std::ostream& out, std::ostream& err,
                       const std::string& svgPath = {});

}  // namespace engine
