/*
 * Checks where the arrow that guides the player to the goal is placed, and which way it turns,
 * without needing a world. Each case gives the goal's place on the screen with its depth, and the
 * expected answer: hidden, or a point on the inset window and an angle. Two further tests change
 * the insets and the window size.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Assets/Scripts/hud/GuideArrowPlacement.h"

namespace {

using engine::Vec2;
using engine::Vec3;

const Vec2 kScreen{1280.0f, 720.0f};
// The second value is the top inset, as the test with the deeper one shows.
const GuideArrowPlacement::Insets kInsets{60, 60, 60, 60};

struct PlacementCase {
  std::string name;
  // A negative depth puts the goal behind the camera, and the arrow then shows even when the point
  // falls inside the window.
  Vec3 goalOnScreen;  // pixels from the top-left, depth in metres
  bool visible;
  Vec2 centre;
  // Clockwise from straight up: 90 is right, 180 down and 270 left.
  float angle;
};

// gtest finds this by its name and prints it for a failing case, in place of the raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class GuideArrowPlacementCases : public ::testing::TestWithParam<PlacementCase> {};

// For a goal at (1240, -240) the offset from the centre is (600, -600). The top edge is 300 above
// the centre, so the line is cut at half its length, at (940, 60).
TEST_P(GuideArrowPlacementCases, SitsOnTheEdgeTowardsTheGoalOrHides) {
  const PlacementCase& c = GetParam();
  const GuideArrowPlacement p = GuideArrowPlacement::place(c.goalOnScreen, kScreen, kInsets);
  ASSERT_EQ(p.visible, c.visible);
  // The point and angle mean nothing for a hidden arrow.
  if (!c.visible) return;
  EXPECT_NEAR(p.centrePx.x, c.centre.x, 0.01f);
  EXPECT_NEAR(p.centrePx.y, c.centre.y, 0.01f);
  EXPECT_NEAR(p.angleDegrees, c.angle, 0.01f);
}

// The inset window runs from (60, 60) to (1220, 660) round the centre (640, 360).
INSTANTIATE_TEST_SUITE_P(
    GoalGuide, GuideArrowPlacementCases,
    ::testing::Values(
        PlacementCase{"OnScreenHides", {900, 200, 15}, false, {}, 0},
        PlacementCase{"OnTheVeryEdgeStillHides", {1280, 720, 15}, false, {}, 0},
        PlacementCase{"AheadBeyondTheTopPointsUp", {640, -400, 30}, true, {640, 60}, 0},
        PlacementCase{"RightPointsRight", {2000, 360, 10}, true, {1220, 360}, 90},
        PlacementCase{"LeftPointsLeft", {-500, 360, 10}, true, {60, 360}, 270},
        PlacementCase{"UpAndRightMeetsTheTopEdge", {1240, -240, 10}, true, {940, 60}, 45},
        PlacementCase{"FarRightAndLowMeetsTheRightEdge", {3540, 1810, 10}, true, {1220, 650}, 116.5651f},
        PlacementCase{"BehindInsideTheWindowStillShows", {300, 360, -8}, true, {60, 360}, 270},
        PlacementCase{"StraightBehindPointsDown", {640, 360, -8}, true, {640, 660}, 180},
        PlacementCase{"BehindAndBelowPointsDown", {640, 500, -8}, true, {640, 660}, 180}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST(GuideArrowPlacement, ADeeperTopInsetKeepsTheArrowBelowTheHudButStillOnTheLineToTheGoal) {
  const GuideArrowPlacement p = GuideArrowPlacement::place({1240, -240, 10}, kScreen, {60, 200, 60, 60});
  // The top edge now lies 160 above the centre, so on the same 45 degree line x is 640 + 160 =
  // 800.
  ASSERT_TRUE(p.visible);
  EXPECT_NEAR(p.centrePx.y, 200.0f, 1e-3f);
  EXPECT_NEAR(p.centrePx.x, 800.0f, 1e-3f) << "45 degrees up-right from the centre";
  EXPECT_NEAR(p.angleDegrees, 45.0f, 1e-3f);
}

// Insets of 80 on both sides of a 100 pixel window leave no room at all; the arrow is still
// expected, at the centre (50, 50).
TEST(GuideArrowPlacement, AnInsetLargerThanHalfTheWindowKeepsTheArrowAtTheCentreLine) {
  const GuideArrowPlacement p = GuideArrowPlacement::place({2000, 360, 10}, {100, 100}, {80, 80, 80, 80});
  ASSERT_TRUE(p.visible);
  EXPECT_NEAR(p.centrePx.x, 50.0f, 1e-3f);
  EXPECT_NEAR(p.centrePx.y, 50.0f, 1e-3f);
}

}  // namespace
