/*
 * Checks HudFreeArea::clearRects on a 1280 x 720 window with several layouts of covered
 * rectangles. Each case passes its covered list in, then tests the result from two sides: no
 * returned rectangle may leave the window or meet a covered one, and each rectangle named in the
 * case must be among those returned. Extra clear rectangles are accepted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "Assets/Scripts/hud/HudFreeArea.h"
#include "platform/ui/ScreenRect.h"

namespace {

using engine::ScreenRect;

// Strict comparisons let rectangles share an edge: a clear area starting at y = 100 does not meet
// a band that ends there, since 100 < 100 is false.
bool meets(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool same(const ScreenRect& a, const ScreenRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

struct ClearCase {
  std::string name;
  std::vector<ScreenRect> covered;
  std::vector<ScreenRect> largest;  // the clear rectangles a framing needs, among those given
};

void PrintTo(const ClearCase& c, std::ostream* out) { *out << c.name; }

class HudFreeAreaClear : public ::testing::TestWithParam<ClearCase> {};

TEST_P(HudFreeAreaClear, GivesTheLargestClearRectanglesAndNoneThatMeetsTheHud) {
  const engine::Vec2 screen{1280.0f, 720.0f};
  const std::vector<ScreenRect> clear = HudFreeArea::clearRects(GetParam().covered, screen);
  for (const ScreenRect& c : clear) {
    EXPECT_TRUE(c.x >= 0.0f && c.y >= 0.0f && c.x + c.width <= screen.x && c.y + c.height <= screen.y);
    for (const ScreenRect& r : GetParam().covered) EXPECT_FALSE(meets(c, r));
  }
  for (const ScreenRect& want : GetParam().largest) {
    EXPECT_TRUE(std::any_of(clear.begin(), clear.end(), [&](const ScreenRect& c) { return same(c, want); }))
        << want.x << ", " << want.y << ", " << want.width << " x " << want.height;
  }
}

// In the corner case the column runs from x = 380, where the left block ends, to 900, where the
// right one starts, hence 520 wide.
INSTANTIATE_TEST_SUITE_P(
    HudFreeArea, HudFreeAreaClear,
    ::testing::Values(
        ClearCase{"NoHudLeavesTheWholeWindow", {}, {{0, 0, 1280, 720}}},
        ClearCase{"ATopBandLeavesWhatLiesBelowIt", {{0, 0, 1280, 100}}, {{0, 100, 1280, 620}}},
        ClearCase{"CornersLeaveTheMiddleBandAndTheColumnBetweenThem",
                  {{0, 0, 100, 100}, {0, 470, 380, 250}, {900, 470, 380, 250}},
                  {{100, 0, 1180, 470}, {0, 100, 1280, 370}, {380, 100, 520, 620}, {380, 0, 520, 720}}},
        ClearCase{"AnElementHalfOffTheWindowCoversOnlyItsPartOnIt", {{-50, 600, 150, 200}}, {{100, 0, 1180, 720}}}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return info.param.name; });

}  // namespace
