/*
 * Checks the star rule from two sides: how many stars a run earns, and the line of text that
 * explains it. Both tables build a ParkResult from time left, total time, touches and an optional
 * bay fit, then pass it to a fresh StarRule. The first table probes values on and just beyond each
 * limit, the second the wording and rounding.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "Assets/Scripts/scoring/StarRule.h"
#include "tests/common/TestCaseNames.h"

namespace {

// A run of a 200 s level, and the stars it must earn.
struct RuleCase {
  const char* name;
  float timeLeftSeconds;
  int touches;
  std::optional<BayFit> bay;
  int stars;
};

void PrintTo(const RuleCase& c, std::ostream* out) {
  *out << c.name << ": " << c.timeLeftSeconds << " s of 200 left, " << c.touches << " touches";
  // A mission has no bay fit, so the optional must be tested before it is read.
  if (c.bay) *out << ", " << c.bay->angleDegrees << " deg, " << c.bay->offsetMetres << " m";
}

class StarRuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(StarRuleTable, JudgesTheRun) {
  const RuleCase& c = GetParam();
  const ParkResult run{c.timeLeftSeconds, 200.0f, c.touches, c.bay};
  EXPECT_EQ(StarRule().score(run).stars, c.stars);
}

// The weakest measure decides the stars. Three stars need 80 s of 200 (40%), no touch, at most 5
// degrees and 0.25 m. Two need 40 s (20%), at most one touch, 12 degrees and 0.5 m. Limits are
// inclusive: 80 s earns three stars and 79 s two. One star is the floor, even with the time at -2.
INSTANTIATE_TEST_SUITE_P(
    Runs, StarRuleTable,
    ::testing::Values(RuleCase{"CleanQuickAndSquare", 150, 0, BayFit{1, 0.05f}, 3},
                      RuleCase{"EveryThreeStarLimitJustMet", 80, 0, BayFit{5, 0.25f}, 3},
                      RuleCase{"TimeJustShortOfThree", 79, 0, BayFit{1, 0.05f}, 2},
                      RuleCase{"OneTouch", 150, 1, BayFit{1, 0.05f}, 2},
                      RuleCase{"SixDegreesAskew", 150, 0, BayFit{6, 0.05f}, 2},
                      RuleCase{"ThirtyCentimetresOff", 150, 0, BayFit{1, 0.30f}, 2},
                      RuleCase{"EveryTwoStarLimitJustMet", 40, 1, BayFit{12, 0.5f}, 2},
                      RuleCase{"TwoTouches", 150, 2, BayFit{1, 0.05f}, 1},
                      RuleCase{"ThirteenDegreesAskew", 150, 0, BayFit{13, 0.05f}, 1},
                      RuleCase{"HalfTheBayOff", 150, 0, BayFit{1, 0.6f}, 1},
                      RuleCase{"NearlyOutOfTime", 39, 0, BayFit{1, 0.05f}, 1},
                      RuleCase{"TimeRanOut", -2, 0, BayFit{1, 0.05f}, 1},
                      // A mission that ends without a bay: time and touches alone.
                      RuleCase{"MissionCleanAndQuick", 150, 0, std::nullopt, 3},
                      RuleCase{"MissionOneTouch", 150, 1, std::nullopt, 2},
                      RuleCase{"MissionSlowAndRough", 20, 3, std::nullopt, 1}),
    [](const auto& info) { return test_names::fromText(info.param.name); });

// The line under the stars says what was good and what was off.
struct WhyCase {
  const char* name;
  ParkResult run;
  const char* why;
};

void PrintTo(const WhyCase& c, std::ostream* out) { *out << c.name; }

class StarRuleWhy : public ::testing::TestWithParam<WhyCase> {};

TEST_P(StarRuleWhy, SaysWhy) { EXPECT_EQ(StarRule().score(GetParam().run).why, GetParam().why); }

// Seconds are cut, not rounded: 102.6 gives 1:42 and 59.9 gives 0:59. An angle of 8.4 reads as 8,
// but 5.3 reads as 6 because 5 is the limit itself, and likewise 0.2504 m reads as 26 cm. Measures
// within the three-star limits give no complaint, and without a bay the text ends after the
// touches.
INSTANTIATE_TEST_SUITE_P(
    Lines, StarRuleWhy,
    ::testing::Values(WhyCase{"Perfect", {102.6f, 180, 0, BayFit{2, 0.1f}}, "Time 1:42 left \u00b7 no touch \u00b7 square in the bay"},
                      WhyCase{"Askew", {59.9f, 180, 1, BayFit{8.4f, 0.1f}}, "Time 0:59 left \u00b7 1 touch \u00b7 8\u00b0 off square"},
                      // Just past a limit never reads as the limit itself.
                      WhyCase{"JustPastTheLimits", {100, 180, 0, BayFit{5.3f, 0.2504f}}, "Time 1:40 left \u00b7 no touch \u00b7 6\u00b0 off square \u00b7 26 cm off centre"},
                      WhyCase{"AskewAndOff", {0.4f, 180, 3, BayFit{20, 0.42f}},
                              "Time 0:00 left \u00b7 3 touches \u00b7 20\u00b0 off square \u00b7 42 cm off centre"},
                      WhyCase{"Mission", {600, 300, 0, std::nullopt}, "Time 10:00 left \u00b7 no touch"}),
    [](const auto& info) { return test_names::fromText(info.param.name); });

}  // namespace
