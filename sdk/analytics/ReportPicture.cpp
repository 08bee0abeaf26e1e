/*
 * Renders an AnalyticsReport as one SVG string of three panels stacked in a single stream. Each
 * draw function finds its largest value, picks a Scale from it and constructs a Panel, which
 * writes the title, grid and left axis at once; the legends, bars and labels follow. SVG paints in
 * document order, so this order of calls keeps the grid lines beneath the bars. A section without
 * rows keeps its axes and shows a notice instead of bars.
 */
#include "sdk/analytics/ReportPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/AnalyticsReport.h"

namespace engine {

namespace {

// Sizes are in viewBox units. The margins leave a plot 1200 - 70 - 70 = 1060 wide, which the draw
// functions divide into slots.
constexpr int kWidth = 1200;
constexpr int kPanelHeight = 260;
constexpr int kLeft = 70;
constexpr int kRight = 70;  // room for a right-hand scale and its title
constexpr const char* kStarted = "#4c78a8";
constexpr const char* kCompleted = "#54a24b";
constexpr const char* kFailed = "#e45756";
constexpr const char* kRevenue = "#f2a541";
constexpr const char* kImpressions = "#72b7b2";

// Works character by character, so the ampersands it writes are not escaped a second time.
// Currency and moment names come from the report's data, and a raw '<' or '&' in one would make
// the whole picture malformed.
std::string escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Whole values and values from 100 up lose their decimals, the rest keep three significant digits:
// 1234.56 gives "1235", 12.345 gives "12.3", 7 gives "7".
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, value >= 100 || value == std::floor(value) ? "%.0f" : "%.3g", value);
  return text;
}

// A rounded top for an axis: 1, 2 or 5 times a power of ten, at least `value`.
double niceTop(double value) {
  // An all-zero chart still gets a usable axis: log10 has no finite result for 0, and a top of 0
  // would make Panel::yOf divide by zero. For 37 the power is 10, and 50 is the first step that
  // reaches it.
  if (value <= 0) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double step : {1.0, 2.0, 5.0, 10.0})
    if (step * power >= value) return step * power;
  return 10 * power;
}

constexpr int kGridLines = 4;  // above the zero line
constexpr double kPlotWidth = kWidth - kLeft - kRight;

// A value axis: its top and the step between its grid lines.
struct Scale {
  // Both factories keep top above zero and equal to step * kGridLines, so the last grid line of a
  // panel's own scale falls on the upper edge of its plot.
  double top;
  double step;
  std::string title;

  // Amounts: four equal steps to a rounded top.
  static Scale amounts(double most, std::string title) {
    // A most of 3.7 gives a top of 5 and steps of 1.25; fractions are fine for money.
    const double top = niceTop(most);
    return {top, top / kGridLines, std::move(title)};
  }
  // Counts: whole steps (1, 2, 5, 10, ...), four of them, so that every
  // grid line stands at a whole number.
  static Scale counts(double most, std::string title) {
    // Rounds the step rather than the top: 37 / 4 = 9.25 becomes a step of 10 and a top of 40. For
    // 3 the rounded step is already 1; smaller values would give fractions, which the lower bound
    // of 1 prevents.
    const double step = std::max(1.0, niceTop(most / kGridLines));
    return {step * kGridLines, step, std::move(title)};
  }
};

// One chart panel: a title, a value axis with its grid lines and title, an
// axis title under the plot, and bars or labels placed by the caller in its
// plot area.
class Panel {
 public:
  // Reserves 40 units above the plot for title and legend and 40 below for labels and axis title,
  // leaving 180 for the bars. max_ comes from this left scale, and yOf measures against it from
  // here on.
  Panel(std::ostringstream& svg, int top, const std::string& title, Scale scale, const std::string& alongTitle)
      : svg_(svg), top_(top + 40), bottom_(top + kPanelHeight - 40), max_(scale.top) {
    svg_ << "<text x=\"" << kLeft << "\" y=\"" << top + 24 << "\" class=\"title\">" << escape(title) << "</text>\n";
    for (int i = 0; i <= kGridLines; ++i) {
      const double y = yOf(scale.step * i);
      svg_ << "<line x1=\"" << kLeft << "\" x2=\"" << kWidth - kRight << "\" y1=\"" << y << "\" y2=\"" << y
           << "\" class=\"grid\"/>\n";
    }
    scaleLabels(scale, kLeft - 8, "end", 18);
    svg_ << "<text x=\"" << kLeft + kPlotWidth / 2 << "\" y=\"" << bottom_ + 32
         << "\" class=\"axis-title\" text-anchor=\"middle\">" << escape(alongTitle) << "</text>\n";
  }

  // A second scale at the right, on the same grid lines.
  void rightScale(const Scale& scale) { scaleLabels(scale, kWidth - kRight + 6, "start", kWidth - 12); }

  // SVG's y grows downwards, so 0 maps to bottom_ and max_ to top_. In the first panel (40 to 220)
  // with a top of 40, the value 10 lands at 220 - 180 * 0.25 = 175. Larger values stop at the top
  // edge instead of running into the title.
  double yOf(double value) const { return bottom_ - (bottom_ - top_) * std::min(value, max_) / max_; }

  // The rectangle hangs from the value's height down to the zero line, so a value of 0 has no
  // height. The nested title element is what viewers show as a tooltip.
  void bar(double x, double width, double value, const char* colour, const std::string& tip) {
    const double y = yOf(value);
    svg_ << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << width << "\" height=\"" << bottom_ - y
         << "\" fill=\"" << colour << "\"><title>" << escape(tip) << "</title></rect>\n";
  }

  void label(double x, const std::string& text) {
    svg_ << "<text x=\"" << x << "\" y=\"" << bottom_ + 16 << "\" class=\"axis\" text-anchor=\"middle\">" << escape(text)
         << "</text>\n";
  }

  // Slots count from the right: 0 starts at x = 980, 1 at 830, 2 at 680. Callers therefore add
  // entries in the reverse of their reading order.
  void legend(int slot, const char* colour, const std::string& text) {
    const int x = kWidth - kRight - 150 * (slot + 1);
    svg_ << "<rect x=\"" << x << "\" y=\"" << top_ - 30 << "\" width=\"12\" height=\"12\" fill=\"" << colour
         << "\"/>\n<text x=\"" << x + 18 << "\" y=\"" << top_ - 20 << "\" class=\"axis\">" << escape(text) << "</text>\n";
  }

  void empty(const std::string& text) {
    svg_ << "<text x=\"" << kWidth / 2 << "\" y=\"" << (top_ + bottom_) / 2 << "\" class=\"axis\" text-anchor=\"middle\">"
         << escape(text) << "</text>\n";
  }

 private:
  // The scale's value at each grid line, and its title turned along the axis at `titleX`.
  void scaleLabels(const Scale& scale, double x, const char* anchor, double titleX) {
    for (int i = 0; i <= kGridLines; ++i)
      svg_ << "<text x=\"" << x << "\" y=\"" << yOf(scale.step * i) + 4 << "\" class=\"axis tick\" text-anchor=\"" << anchor
           << "\">" << number(scale.step * i) << "</text>\n";
    // The rotation is centred on the text's own anchor point; without those two coordinates it
    // would turn about the picture's origin and leave the panel.
    const double middle = (top_ + bottom_) / 2;
    svg_ << "<text x=\"" << titleX << "\" y=\"" << middle << "\" class=\"axis-title\" text-anchor=\"middle\" transform=\"rotate(-90 "
         << titleX << ' ' << middle << ")\">" << escape(scale.title) << "</text>\n";
  }

  // Borrowed from renderReportSvg, so a panel must not outlive that call.
  std::ostringstream& svg_;
  double top_;
  double bottom_;
  double max_;
};

// Gives each row one slot by its position, not its level number, so levels without a row take up
// no space.
void drawFunnel(std::ostringstream& svg, int top, const AnalyticsReport& report) {
  const auto& rows = report.levelFunnel();
  double most = 0;
  for (const auto& r : rows) most = std::max<double>({most, double(r.started), double(r.completed), double(r.failed)});
  Panel panel(svg, top, "Level funnel: started, completed and failed per level", Scale::counts(most, "plays"), "level");
  panel.legend(0, kFailed, "failed");
  panel.legend(1, kCompleted, "completed");
  panel.legend(2, kStarted, "started");
  // Returning here also keeps the slot width below from being divided by zero rows.
  if (rows.empty()) return panel.empty("no level events yet");
  const double slot = kPlotWidth / rows.size();
  // Three bars share 80% of the slot, with 10% free on either side. The minimum of 1 keeps them
  // visible once there are more than about 280 rows.
  const double bar = std::max(1.0, slot * 0.8 / 3);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    const double x = kLeft + slot * i + slot * 0.1;
    const std::string level = "level " + std::to_string(r.level);
    panel.bar(x, bar, r.started, kStarted, level + ": " + std::to_string(r.started) + " started");
    panel.bar(x + bar, bar, r.completed, kCompleted, level + ": " + std::to_string(r.completed) + " completed");
    panel.bar(x + 2 * bar, bar, r.failed, kFailed, level + ": " + std::to_string(r.failed) + " failed");
    // Beyond 20 rows only the first row and levels divisible by 5 are labelled, so that the
    // numbers do not run together.
    if (rows.size() <= 20 || r.level % 5 == 0 || i == 0) panel.label(kLeft + slot * (i + 0.5), std::to_string(r.level));
  }
}

void drawDays(std::ostringstream& svg, int top, const AnalyticsReport& report) {
  // Revenue is drawn for the currency that earned most; others are in the tooltip.
  std::map<std::string, double> byCurrency;
  for (const auto& r : report.dailyAds()) byCurrency[r.currency] += r.revenue;
  // Starts from the alphabetically first currency and moves on only for a strictly larger total,
  // so a tie keeps the earlier code: EUR 3 and USD 5 choose USD, 5 and 5 choose EUR.
  std::string currency = byCurrency.empty() ? "" : byCurrency.begin()->first;
  for (const auto& [c, total] : byCurrency)
    if (total > byCurrency[currency]) currency = c;
  // The set merges days that have only ads or only moments. YYYY-MM-DD sorts as text in date
  // order, so iterating it runs through time; days without any row get no slot.
  std::set<std::string> days;
  for (const auto& r : report.dailyAds()) days.insert(r.day);
  for (const auto& r : report.dailyMoments()) days.insert(r.day);
  std::map<std::string, double> revenue, impressions, moments;
  std::map<std::string, std::string> momentTips;
  for (const auto& r : report.dailyAds()) {
    // Impressions are summed over all currencies, revenue only for the chosen one, since amounts
    // in different currencies cannot be added.
    impressions[r.day] += r.impressions;
    if (r.currency == currency) revenue[r.day] += r.revenue;
  }
  for (const auto& r : report.dailyMoments()) {
    moments[r.day] += r.count;
    momentTips[r.day] += "\n" + r.moment + ": " + std::to_string(r.count);
  }
  double mostRevenue = 0, mostCount = 0;
  for (const auto& d : days) {
    // operator[] yields 0 for a day that one of the maps lacks, so the loops over days need no
    // lookups of their own.
    mostRevenue = std::max(mostRevenue, revenue[d]);
    mostCount = std::max({mostCount, impressions[d], moments[d]});
  }
  const Scale revenueScale = Scale::amounts(mostRevenue, currency.empty() ? "revenue" : currency);
  const Scale countScale = Scale::counts(mostCount, "impressions, ad moments");
  Panel panel(svg, top, "Ads per day (revenue" + (currency.empty() ? std::string() : " in " + currency) +
                            "; counts on the right scale)",
              revenueScale, "date");
  panel.rightScale(countScale);
  panel.legend(0, kStarted, "ad moments");
  panel.legend(1, kImpressions, "impressions");
  panel.legend(2, kRevenue, "revenue");
  if (days.empty()) return panel.empty("no ad events yet");
  const double slot = kPlotWidth / days.size();
  // With a revenue top of 5 and a count top of 40 the factor is 0.125, so 20 impressions are drawn
  // as 2.5, half the plot's height. The tooltips use the unscaled counts.
  const double scale = revenueScale.top / countScale.top;  // counts drawn on the revenue axis
  std::size_t i = 0;
  for (const std::string& day : days) {
    const double x = kLeft + slot * i + slot * 0.15;
    const double bar = slot * 0.7 / 3;
    panel.bar(x, bar, revenue[day], kRevenue, day + ": " + number(revenue[day]) + " " + currency);
    panel.bar(x + bar, bar, impressions[day] * scale, kImpressions, day + ": " + number(impressions[day]) + " impressions");
    panel.bar(x + 2 * bar, bar, moments[day] * scale, kStarted, day + ": " + number(moments[day]) + " ad moments" + momentTips[day]);
    // Beyond 14 days at most seven dates are labelled: for 30 days the integer division gives a
    // stride of 30 / 7 + 1 = 5, labelling indexes 0, 5, 10 and so on up to 25.
    if (days.size() <= 14 || i % (days.size() / 7 + 1) == 0) panel.label(kLeft + slot * (i + 0.5), day);
    ++i;
  }
}

// Places bars by level number, unlike the funnel, so a level where no session ended shows as a
// gap.
void drawLeavePoints(std::ostringstream& svg, int top, const AnalyticsReport& report) {
  const auto& rows = report.leavePoints();
  double most = 0;
  for (const auto& r : rows) most = std::max(most, double(r.sessionsEnded));
  Panel panel(svg, top, "Where players leave: play sessions that ended at each level", Scale::counts(most, "play sessions"),
              "level");
  if (rows.empty()) return panel.empty("no play sessions yet");
  // Starting at 1 keeps the slot width finite. The funnel's levels count too, so the axis reaches
  // the highest level played even if no session ended there.
  int lastLevel = 1;
  for (const auto& r : rows) lastLevel = std::max(lastLevel, r.level);
  for (const auto& r : report.levelFunnel()) lastLevel = std::max(lastLevel, r.level);
  const double slot = kPlotWidth / lastLevel;
  for (const auto& r : rows) {
    panel.bar(kLeft + slot * (r.level - 1) + slot * 0.15, slot * 0.7, r.sessionsEnded, kFailed,
              "level " + std::to_string(r.level) + ": " + std::to_string(r.sessionsEnded) + " sessions ended");
  }
  // Level n fills the slot from n - 1 to n, so n - 0.5 is its middle: with 10 levels, level 3 is
  // labelled at 70 + 106 * 2.5 = 335.
  for (int level = 1; level <= lastLevel; ++level)
    if (lastLevel <= 20 || level % 5 == 0 || level == 1) panel.label(kLeft + slot * (level - 0.5), std::to_string(level));
}

}  // namespace

// The style rules name the classes that Panel writes, so the two must change together. The white
// background comes first because anything painted before it would be covered.
std::string renderReportSvg(const AnalyticsReport& report) {
  std::ostringstream svg;
  const int height = 3 * kPanelHeight + 20;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << kWidth << ' ' << height << "\" font-family=\"DejaVu Sans, sans-serif\">\n"
      << "<style>.title{font-size:16px;font-weight:bold;fill:#222}.axis{font-size:11px;fill:#555}"
         ".axis-title{font-size:12px;fill:#333}.grid{stroke:#ddd;stroke-width:1}</style>\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  drawFunnel(svg, 0, report);
  drawDays(svg, kPanelHeight, report);
  drawLeavePoints(svg, 2 * kPanelHeight, report);
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace engine
