/*
 * Tests line breaking and shrinking to fit with made-up character widths, so the results can be
 * worked out by hand and need no fonts. breakLines gets a fixed width per character, fitText one
 * that grows with the font size. Besides comparing with the listed results, the fitText test
 * measures the returned lines again and tries a slightly larger size.
 */
#include "runtime/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

// Every character 10 px wide.
float measure(std::string_view text) { return static_cast<float>(text.size()) * 10.0f; }

struct LayoutCase {
  const char* name;
  std::string text;
  float maxWidth;
  std::vector<std::string> lines;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class BreakLines : public testing::TestWithParam<LayoutCase> {};

TEST_P(BreakLines, FitsTheWidthAndLosesNoWord) {
  // "Park here" is 9 characters, 90 px: it fits in 90 and breaks at 80. In "one two three four" at
  // 90, "one two" takes 70 but "three four" would take 100, so there are three lines.
  EXPECT_EQ(breakLines(GetParam().text, GetParam().maxWidth, measure), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Text, BreakLines,
    testing::Values(LayoutCase{"NoWidthNoWrapping", "Park here", 0.0f, {"Park here"}},
                    LayoutCase{"ExactlyFits", "Park here", 90.0f, {"Park here"}},
                    LayoutCase{"OneBreak", "Park here", 80.0f, {"Park", "here"}},
                    LayoutCase{"WordsFillEachLine", "one two three four", 90.0f, {"one two", "three", "four"}},
                    LayoutCase{"NewLine", "Level\nComplete", 500.0f, {"Level", "Complete"}},
                    LayoutCase{"EmptyLineKept", "a\n\nb", 500.0f, {"a", "", "b"}},
                    // A word wider than the box keeps a line of its own instead of being lost or looping.
                    LayoutCase{"WordWiderThanTheBox", "go Supercalifragilistic now", 50.0f, {"go", "Supercalifragilistic", "now"}},
                    LayoutCase{"EmptyText", "", 100.0f, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every character half as wide as the font is high.
float measureAt(float sizePx, std::string_view text) { return static_cast<float>(text.size()) * sizePx * 0.5f; }

struct FitCase {
  const char* name;
  std::string text;
  float boxWidth, boxHeight, sizePx;
  bool wrap;
  std::vector<std::string> lines;
  bool shrunk;
  // False when the text overflows even at the smallest readable size; lines then still holds all
  // its words.
  bool fits;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class FitText : public testing::TestWithParam<FitCase> {};

TEST_P(FitText, WrapsThenShrinksNoFurtherThanTheReadableMinimum) {
  const FitCase& c = GetParam();
  const FittedText fitted = fitText(c.text, c.boxWidth, c.boxHeight, c.sizePx, c.wrap, measureAt);
  EXPECT_EQ(fitted.lines, c.lines);
  EXPECT_EQ(fitted.fits, c.fits);
  EXPECT_EQ(fitted.sizePx < c.sizePx, c.shrunk) << fitted.sizePx;
  EXPECT_GE(fitted.sizePx, readableMinimumPx(c.sizePx));
  // An overflowing text has no limits to keep, and the empty one fits a box of 0 by 0, where the
  // height check below would fail.
  if (!fitted.fits || c.text.empty()) return;
  for (const std::string& line : fitted.lines) EXPECT_LE(measureAt(fitted.sizePx, line), c.boxWidth + 0.5f) << line;
  EXPECT_LE(kLineHeightPerSize * fitted.sizePx * static_cast<float>(fitted.lines.size()), c.boxHeight + 0.5f);
  // As large as the box allows: one step up would not fit.
  const float larger = fitted.sizePx / 0.95f;
  if (c.shrunk) {
    // Broken afresh at the larger size, as wider characters may need other breaks. A width of 0
    // turns wrapping off.
    const auto wider = breakLines(c.text, c.wrap ? c.boxWidth : 0.0f, [&](std::string_view l) { return measureAt(larger, l); });
    float widest = 0.0f;
    for (const std::string& line : wider) widest = std::max(widest, measureAt(larger, line));
    EXPECT_TRUE(widest > c.boxWidth + 0.5f ||
                kLineHeightPerSize * larger * static_cast<float>(wider.size()) > c.boxHeight + 0.5f);
  }
}

// At 20 px a character is 10 px wide. The long word has 20 letters, so 150 px of width allow about
// 150 / (20 * 0.5) = 15 px. The longest text stops at the minimum of 12 px, where "without" takes
// 7 * 6 = 42 px of a 40 px box and six lines cannot fit in 14 px.
INSTANTIATE_TEST_SUITE_P(
    Text, FitText,
    testing::Values(FitCase{"FitsAsSet", "Park here", 100, 30, 20, true, {"Park here"}, false, true},
                    FitCase{"WrapsBeforeItShrinks", "Park here", 60, 50, 20, true, {"Park", "here"}, false, true},
                    // Two lines are too tall; shrunk, the text fits on one.
                    FitCase{"ShrinksUntilTheLinesFitTheHeight", "Park here", 60, 30, 20, true, {"Park here"}, true, true},
                    FitCase{"AWordWiderThanTheBoxShrinksToItsWidth", "Supercalifragilistic", 150, 40, 20, true,
                            {"Supercalifragilistic"}, true, true},
                    FitCase{"UnwrappedTextShrinksToTheWidth", "Park here", 60, 100, 20, false, {"Park here"}, true, true},
                    FitCase{"StopsAtTheReadableMinimumAndSaysItOverflows", "Park in the bay without a touch", 40, 14, 20,
                            true, {"Park", "in the", "bay", "without", "a", "touch"}, true, false},
                    FitCase{"EmptyTextFitsAnyBox", "", 0, 0, 20, true, {""}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadableMinimum, IsSixtyPercentButNeverUnderTwelvePixelsNorAboveTheSetSize) {
  // 40 * 0.6 = 24 stands, 16 * 0.6 = 9.6 is raised to 12, and for 10 the 12 is cut back to 10, so
  // the minimum never enlarges a small text.
  EXPECT_FLOAT_EQ(readableMinimumPx(40.0f), 24.0f);
  EXPECT_FLOAT_EQ(readableMinimumPx(16.0f), 12.0f);
  EXPECT_FLOAT_EQ(readableMinimumPx(10.0f), 10.0f);
}

}  // namespace
}  // namespace engine
