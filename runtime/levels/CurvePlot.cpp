/*
 * Draws the level figures into an image in layers, each painted over the last: paper, run shading,
 * grid and labels, score bars, then the clearance line. A single Frame, built from the highest
 * level number, maps levels to columns and values to rows, so bars, line, ticks and shading all
 * agree. Scores and clearances share the same height but are scaled by different tops.
 */
#include "runtime/levels/CurvePlot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/levels/DifficultyCurve.h"
#include "runtime/levels/PixelText.h"

namespace engine {

namespace {

constexpr Rgba kPaper{255, 255, 255, 255};
constexpr Rgba kInk{40, 40, 48, 255};
constexpr Rgba kGrid{225, 225, 230, 255};
constexpr Rgba kRunShade{243, 240, 232, 255};
constexpr Rgba kScore{58, 110, 200, 255};
constexpr Rgba kClearance{230, 120, 20, 255};
constexpr Rgba kFault{210, 30, 30, 255};

constexpr int kLeft = 70, kRight = 80, kTop = 56, kBottom = 76;
constexpr int kText = 2;
constexpr float kMaxScore = 100.0f;

// The plot area inside the margins, in pixels, with y growing downwards. The count must be at
// least 1 because slot divides by it.
struct Frame {
  int count;
  int x0 = kLeft, x1 = CurvePlot::kWidth - kRight, y0 = kTop, y1 = CurvePlot::kHeight - kBottom;
  float slot() const { return static_cast<float>(x1 - x0) / static_cast<float>(count); }
  // Levels count from 1, and the half puts the mark mid-slot. With 60 levels the slot is 1050 / 60
  // = 17.5 pixels, so level 1 lands at 70 + 8 = 78.
  int centreOf(int level) const { return x0 + static_cast<int>(slot() * (static_cast<float>(level) - 0.5f)); }
  // Values outside 0 to top are clamped to the plot's edges. A score of 50 out of 100 lies 224 of
  // the 448 pixels up, at y 280.
  int yOf(float value, float top) const {
    return y1 - static_cast<int>(std::lround(static_cast<float>(y1 - y0) * std::clamp(value / top, 0.0f, 1.0f)));
  }
};

void line(ImageRgba& image, int xa, int ya, int xb, int yb, Rgba colour, int thickness) {
  // The added 1 keeps the divisor above zero when both ends are the same point, and the step count
  // follows the longer axis so that the line has no gaps.
  const int steps = std::max(std::abs(xb - xa), std::abs(yb - ya)) + 1;
  for (int i = 0; i <= steps; ++i) {
    const int x = xa + (xb - xa) * i / steps;
    const int y = ya + (yb - ya) * i / steps;
    fillRect(image, x - thickness / 2, y - thickness / 2, x + (thickness + 1) / 2, y + (thickness + 1) / 2, colour);
  }
}

void shadeRuns(ImageRgba& image, const Frame& f) {
  for (int level = 1; level <= f.count; ++level)
    if (DifficultyCurve::runOf(level) != DifficultyCurve::Run::Main) {
      // The extra pixel covers what truncation loses, so that neighbouring shaded slots join
      // without stripes between them.
      const int half = static_cast<int>(f.slot() / 2.0f) + 1;
      fillRect(image, f.centreOf(level) - half, f.y0, f.centreOf(level) + half, f.y1, kRunShade);
    }
  // Levels 3 and 38 are the middles of the runs 1 to 5 and 31 to 45 set in DifficultyCurve::runOf;
  // if those bounds change, these must follow.
  const std::string tutorial = "TUTORIAL", missions = "MISSIONS";
  PixelText::draw(image, f.centreOf(3) - PixelText::widthOf(tutorial, 1) / 2, f.y0 + 4, tutorial, kInk, 1);
  PixelText::draw(image, f.centreOf(38) - PixelText::widthOf(missions, 1) / 2, f.y0 + 4, missions, kInk, 1);
}

void axes(ImageRgba& image, const Frame& f) {
  const float topClearance = 100.0f * SpotClearance::kReachMetres;
  for (int tick = 0; tick <= 5; ++tick) {
    const int y = f.yOf(kMaxScore * static_cast<float>(tick) / 5.0f, kMaxScore);
    fillRect(image, f.x0, y, f.x1, y + 1, kGrid);
    const std::string score = std::to_string(tick * 20);
    PixelText::draw(image, f.x0 - 8 - PixelText::widthOf(score, kText), y - 7, score, kScore, kText);
  }
  for (int tick = 0; tick <= 3; ++tick) {
    const std::string cm = std::to_string(tick * 100);
    const int y = f.yOf(static_cast<float>(tick) * 100.0f, topClearance);
    PixelText::draw(image, f.x1 + 8, y - 7, cm, kClearance, kText);
  }
  fillRect(image, f.x0, f.y0, f.x0 + 1, f.y1 + 1, kInk);
  fillRect(image, f.x1, f.y0, f.x1 + 1, f.y1 + 1, kInk);
  fillRect(image, f.x0, f.y1, f.x1 + 1, f.y1 + 1, kInk);
  for (int level = 1; level <= f.count; ++level) {
    // Labels level 1 and each multiple of 5, which keeps the numbers from crowding.
    if (level != 1 && level % 5 != 0) continue;
    const std::string n = std::to_string(level);
    fillRect(image, f.centreOf(level), f.y1, f.centreOf(level) + 1, f.y1 + 6, kInk);
    PixelText::draw(image, f.centreOf(level) - PixelText::widthOf(n, kText) / 2, f.y1 + 10, n, kInk, kText);
  }
  const std::string level = "LEVEL";
  PixelText::draw(image, (f.x0 + f.x1 - PixelText::widthOf(level, kText)) / 2, f.y1 + 30, level, kInk, kText);
  PixelText::draw(image, f.x0 - 50, 14, "SCORE", kScore, kText);
  const std::string clearance = "CLEARANCE CM";
  PixelText::draw(image, f.x1 + 70 - PixelText::widthOf(clearance, kText), 14, clearance, kClearance, kText);
  // The key, along the foot: what the bars and the line are.
  int x = f.x0;
  const int keyY = CurvePlot::kHeight - 18;
  // Each call moves x past its swatch, its text and a gap, so the order of the calls is the order
  // of the key from left to right.
  const auto key = [&](Rgba colour, const std::string& text) {
    fillRect(image, x, keyY, x + 14, keyY + 10, colour);
    PixelText::draw(image, x + 20, keyY + 1, text, kInk, 1);
    x += 20 + PixelText::widthOf(text, 1) + 24;
  };
  key(kScore, "SCORE");
  key(kFault, "SCORE - PROPS INSIDE WALLS OR EACH OTHER");
  key(kClearance, "TIGHTEST CLEARANCE (OPEN BAY AT 300)");
  const std::string title = "DIFFICULTY PER LEVEL";
  PixelText::draw(image, (f.x0 + f.x1 - PixelText::widthOf(title, 3)) / 2, 12, title, kInk, 3);
}

}  // namespace

ImageRgba CurvePlot::draw(const std::vector<LevelFigures>& levels) {
  ImageRgba image(kWidth, kHeight);
  fillRect(image, 0, 0, kWidth, kHeight, kPaper);
  int count = 0;
  // Uses the highest level number, not the number of entries, so a level absent from the list
  // leaves its column empty. An empty list still gets one slot.
  for (const auto& l : levels) count = std::max(count, l.level);
  const Frame f{std::max(count, 1)};
  shadeRuns(image, f);
  axes(image, f);
  // With 17.5 pixel slots this is 5, making bars 11 pixels wide with space between them; the
  // minimum of 1 keeps bars visible when slots are narrow.
  const int half = std::max(static_cast<int>(f.slot() * 0.32f), 1);
  for (const auto& l : levels) {
    const int x = f.centreOf(l.level);
    fillRect(image, x - half, f.yOf(l.score, kMaxScore), x + half + 1, f.y1, l.overlaps.empty() ? kScore : kFault);
  }
  const float topClearance = 100.0f * SpotClearance::kReachMetres;
  std::optional<std::pair<int, int>> previous;
  for (const auto& l : levels) {
    const auto cm = l.tightestCentimetres();
    // A level without a clearance figure breaks the line, so no segment spans it and the next
    // point starts afresh.
    if (!cm) {
      previous.reset();
      continue;
    }
    // A negative clearance, where the car would overlap an obstacle, is drawn on the zero line.
    const std::pair<int, int> at{f.centreOf(l.level), f.yOf(std::max(*cm, 0.0f), topClearance)};
    if (previous) line(image, previous->first, previous->second, at.first, at.second, kClearance, 2);
    fillRect(image, at.first - 3, at.second - 3, at.first + 4, at.second + 4, kClearance);
    previous = at;
  }
  return image;
}

}  // namespace engine
