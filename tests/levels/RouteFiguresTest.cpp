/*
 * Checks how a driven route is reduced to a length, a number of turns and a number of gear
 * changes. The table passes points and reverse flags straight to RouteFigures::of, one behaviour
 * per case. The file test then goes through readFile, where the same data comes from JSON and a
 * failure is told by an empty result plus an error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "runtime/levels/RouteFigures.h"
#include "tests/common/ScratchFolder.h"

namespace {

using engine::Vec2;

struct RouteCase {
  const char* name;
  std::vector<Vec2> points;
  // One flag per point, telling how the leg that ends there is driven; the first point has no leg.
  // Left empty, the whole route is driven forwards.
  std::vector<bool> reverse;
  float lengthMetres;
  int turns;
  int gearChanges;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class RouteFiguresCase : public testing::TestWithParam<RouteCase> {};

TEST_P(RouteFiguresCase, CountsBendsAndGearChanges) {
  const RouteCase& c = GetParam();
  const auto figures = engine::RouteFigures::of(c.points, c.reverse);
  EXPECT_NEAR(figures.lengthMetres, c.lengthMetres, 0.01f);
  EXPECT_EQ(figures.turns, c.turns);
  EXPECT_EQ(figures.gearChanges, c.gearChanges);
  EXPECT_EQ(figures.directionChanges(), c.turns + c.gearChanges);
}

// A quarter turn drawn as an arc of short legs, as the level tool writes it.
const std::vector<Vec2> kCorner{{0, 0}, {0, 12}, {1.46f, 15.46f}, {5, 17.8f}, {14, 18}};

// Bends to the same side add up to one turn, while a bend back to the other side is a new one. The
// lane change heads about 35 degrees right and then straight again, so it counts two; the small
// kink of about 11 degrees counts none. Reversing still adds length: 10 m out and 6 m back make
// 16. Starting in reverse is no gear change, only the later switch to forwards is.
INSTANTIATE_TEST_SUITE_P(
    Routes, RouteFiguresCase,
    testing::Values(RouteCase{"Straight", {{0, 0}, {0, 10}, {0, 17}}, {}, 17, 0, 0},
                    RouteCase{"CornerInSeveralLegsIsOneTurn", kCorner, {}, 12 + 3.757f + 4.244f + 9.002f, 1, 0},
                    RouteCase{"LaneChangeIsTwoBends", {{0, 0}, {0, 4}, {2.8f, 9}, {5.6f, 13}, {5.6f, 21}}, {}, 22.613f, 2, 0},
                    RouteCase{"SmallKinkIsNoTurn", {{0, 0}, {0, 10}, {2, 20}}, {}, 20.198f, 0, 0},
                    RouteCase{"RepeatedPointIsSkipped", {{0, 0}, {0, 5}, {0, 5}, {0, 9}}, {}, 9, 0, 0},
                    // Out of the aisle forwards, then backwards into a bay behind: the
                    // car's nose keeps pointing the same way, so the gear change is
                    // no bend of its own.
                    RouteCase{"ReverseIntoABay", {{0, 0}, {0, 10}, {0, 4}}, {false, false, true}, 16, 0, 1},
                    RouteCase{"ReverseThenForwardAgain", {{0, 0}, {0, -5}, {0, 5}}, {false, true, false}, 15, 0, 1}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST(RouteFiguresFile, ReadsEveryLevelAndRefusesABrokenFile) {
  const test_support::ScratchFolder dir("routes");
  std::ofstream(dir / "good.json") << R"({"levels": [
    {"level": 1, "points": [[0, 0], [0, 17]], "holds": []},
    {"level": 9, "points": [[0, 0], [0, 10], [0, 4, "reverse"]], "holds": []}]})";
  std::ofstream(dir / "broken.json") << R"({"levels": [{"level": 1, "points": [[0, "a"]]}]})";
  std::string error;
  const auto routes = engine::RouteFigures::readFile(dir / "good.json", error);
  EXPECT_TRUE(error.empty()) << error;
  // Has to hold before the lookups below, as at() throws for a level that was not read.
  ASSERT_EQ(routes.size(), 2u);
  EXPECT_NEAR(routes.at(1).lengthMetres, 17.0f, 1e-4f);
  EXPECT_EQ(routes.at(9).gearChanges, 1);

  EXPECT_TRUE(engine::RouteFigures::readFile(dir / "broken.json", error).empty());
  EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
  // Drops the text of the broken file, so that what is found next comes from the missing one.
  // Unlike stored drives, a missing routes file is an error.
  error.clear();
  EXPECT_TRUE(engine::RouteFigures::readFile(dir / "missing.json", error).empty());
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

}  // namespace
