#pragma once

#include <string>

namespace engine {

class AnalyticsReport;

// The report as one SVG picture for a person to look at: the level funnel
// (started, completed and failed per level), the ad impressions, revenue and
// moments per day, and where play sessions end. Self-contained: no scripts,
// no external fonts or images.
std::string renderReportSvg(const AnalyticsReport& report);

}  // namespace engine
