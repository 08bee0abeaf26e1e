/*
 * Checks how a level's figures turn into a difficulty score and which faults a run of levels then
 * gets. The helpers build figures by hand and set the score last, because it is computed from the
 * other fields and does not follow later changes to them. The parameterised cases pass such levels
 * to LevelFaults and compare the start of each curve line. The last test reads drive times from
 * JSON files written to a scratch folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "runtime/levels/DifficultyCurve.h"
#include "runtime/levels/LevelFaults.h"
#include "runtime/levels/ReferenceDrives.h"
#include "tests/common/ScratchFolder.h"

namespace {

using engine::DifficultyCurve;
using engine::LevelFigures;

// A parking level whose tightest side is `cm` and whose route is `metres` long.
LevelFigures level(int n, float cm, float metres = 40.0f) {
  LevelFigures l;
  l.level = n;
  // Only the left side gets a gap, so it is the tightest one whatever value is passed.
  l.clearance.emplace();
  l.clearance->sides[engine::SpotClearance::Left].metres = cm / 100.0f;
  l.route = engine::RouteFigures{metres, 2, 0};
  l.allowedSeconds = 300.0f;
  l.score = DifficultyCurve::score(l);
  return l;
}

TEST(DifficultyScore, GrowsAsTheBayTightensAndTheRouteLengthens) {
  EXPECT_GT(level(10, 40).score, level(10, 60).score);
  EXPECT_GT(level(10, 60, 90).score, level(10, 60, 40).score);
  EXPECT_EQ(level(10, 20).score, level(10, 5).score) << "tight enough earns all the points";
  LevelFigures open = level(10, 0);
  // Clearing the sides keeps the bay but leaves no obstacle near it. The score is then taken
  // afresh, since the stored one still belongs to a gap of 0 cm.
  open.clearance->sides = {};
  EXPECT_EQ(DifficultyCurve::score(open), level(10, DifficultyCurve::kRoomyCentimetres).score);
  LevelFigures timed = level(10, 60);
  timed.referenceSeconds = 150.0f;
  // timed.score dates from before the reference time was set, so the difference is the time part
  // alone: 150 s of the 300 s allowed earns half the points.
  EXPECT_NEAR(DifficultyCurve::score(timed) - timed.score, 0.5f * DifficultyCurve::kTimePoints, 1e-4f);
}

struct CurveCase {
  const char* name;
  std::vector<LevelFigures> levels;
  std::vector<std::string> faults;  // the start of each line
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class CurveFaults : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveFaults, NameTheLevelAndItsFigures) {
  const auto lines = engine::LevelFaults::of(GetParam().levels).curve;
  // A wrong count has to end the test here, because the loop below indexes the expected faults by
  // the position of each line.
  ASSERT_EQ(lines.size(), GetParam().faults.size()) << testing::PrintToString(lines);
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(GetParam().faults[i], 0), 0u) << lines[i];
}

LevelFigures withoutBay(LevelFigures l) {
  l.clearance.reset();
  l.score = DifficultyCurve::score(l);
  return l;
}

// Works on a copy and scores it again, as level() computed the score without a reference time.
LevelFigures slowDrive(LevelFigures l, float seconds) {
  l.referenceSeconds = seconds;
  l.score = DifficultyCurve::score(l);
  return l;
}

// Level 46 is compared with level 30, not with mission level 31. Gaps of 30, 110 and 30 cm give no
// fault, while 30, 110 and 110 cm report level 46 although it is as tight as 31.
INSTANTIATE_TEST_SUITE_P(
    Curves, CurveFaults,
    testing::Values(
        CurveCase{"SteadyCurve", {level(6, 70), level(7, 65), level(8, 60)}, {}},
        CurveCase{"SmallDipIsTolerated", {level(6, 50), level(7, 60)}, {}},
        CurveCase{"MuchEasierLevel", {level(6, 40), level(7, 100)}, {"level 7: score"}},
        CurveCase{"MissionLevelsAreTheirOwnRun", {level(30, 30), level(31, 110), level(46, 30)}, {}},
        CurveCase{"MainRunResumesAfterTheMissions", {level(30, 30), level(31, 110), level(46, 110)}, {"level 46: score"}},
        CurveCase{"LevelWithoutABayIsNotCompared", {level(19, 40), withoutBay(level(20, 40)), level(21, 40)}, {}},
        CurveCase{"TimeAllowedBelowTheReferenceDrive", {slowDrive(level(6, 60), 301)}, {"level 6: the reference drive takes 301.0 s"}},
        CurveCase{"CarInsideAnObstacle", {level(6, -5)}, {"level 6: the largest car standing in the bay is 5 cm inside"}}),
    [](const testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

TEST(ReferenceDrives, KeepTheSlowestDriveOfEachLevel) {
  const test_support::ScratchFolder dir("drives");
  std::ofstream(dir / "summary.json") << R"({"drives": [
    {"level": 7, "class": "small", "vehicle": 2, "seconds": 28.5},
    {"level": 7, "class": "large", "vehicle": 6, "seconds": 31.2},
    {"level": 8, "class": "small", "vehicle": 2, "seconds": 40.0}]})";
  std::ofstream(dir / "broken.json") << R"({"drives": [{"level": 7}]})";
  std::string error;
  const auto slowest = engine::ReferenceDrives::readSlowest(dir / "summary.json", error);
  EXPECT_TRUE(error.empty()) << error;
  // Level 7 has drives of 28.5 s and 31.2 s from two vehicle classes, and the longer one is kept.
  EXPECT_EQ(slowest, (std::map<int, float>{{7, 31.2f}, {8, 40.0f}}));
  EXPECT_TRUE(engine::ReferenceDrives::readSlowest(dir / "none.json", error).empty());
  EXPECT_TRUE(error.empty()) << "no drives stored yet is no error";
  EXPECT_TRUE(engine::ReferenceDrives::readSlowest(dir / "broken.json", error).empty());
  EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
}

}  // namespace
