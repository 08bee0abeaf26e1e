#include "runtime/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Every character 10 px wide.
float measure(std::string_view text) { return static_cast<float>(text.size()) * 10.0f; }

struct LayoutCase {
  std::string text;
  float maxWidth;
  std::vector<std::string> lines;
};

class BreakLines : public testing::TestWithParam<LayoutCase> {};

TEST_P(BreakLines, FitsTheWidthAndLosesNoWord) {
  EXPECT_EQ(breakLines(GetParam().text, GetParam().maxWidth, measure), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Text, BreakLines,
    testing::Values(LayoutCase{"Park here", 0.0f, {"Park here"}},              // no width: no wrapping
                    LayoutCase{"Park here", 90.0f, {"Park here"}},             // exactly fits
                    LayoutCase{"Park here", 80.0f, {"Park", "here"}},
                    LayoutCase{"one two three four", 90.0f, {"one two", "three", "four"}},
                    LayoutCase{"Level\nComplete", 500.0f, {"Level", "Complete"}},
                    LayoutCase{"a\n\nb", 500.0f, {"a", "", "b"}},
                    // A word wider than the box keeps a line of its own instead of being lost or looping.
                    LayoutCase{"go Supercalifragilistic now", 50.0f, {"go", "Supercalifragilistic", "now"}},
                    LayoutCase{"", 100.0f, {""}}));

}  // namespace
}  // namespace engine
