/*
 * Runs the line breaker over a table of texts and widths, using a measure of fixed character width
 * so that the breaks can be worked out by hand without a font.
 */
#include "runtime/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Every character 10 px wide.
float measure(std::string_view text) { return static_cast<float>(text.size()) * 10.0f; }

struct LayoutCase {
  const char* name;
  std::string text;
  // In pixels; 0 turns wrapping off.
  float maxWidth;
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument lookup and prints the name in failures instead of raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class BreakLines : public testing::TestWithParam<LayoutCase> {};

TEST_P(BreakLines, FitsTheWidthAndLosesNoWord) {
  EXPECT_EQ(breakLines(GetParam().text, GetParam().maxWidth, measure), GetParam().lines);
}

// "Park here" is 9 characters, so 90 px: it fits a width of exactly 90 and breaks at 80. "one two"
// takes 70, but adding " three" makes 130, and "three four" would be 100.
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

}  // namespace
}  // namespace engine
