#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "runtime/levels/LevelSurvey.h"
#include "tests/levels/FixtureLevel.h"

namespace {

using levels_test::block;
using levels_test::FixtureLevel;
using levels_test::prop;

const engine::Vec3 kCar{2.0f, 1.5f, 5.0f};

// A bay turned to face world +x at (10, 20): its right is world -z. Known
// gaps: 40 cm on the left, 30 cm to a bollard (a sphere, measured as the
// box round it) on the right, 60 cm at the front; a block off the back
// corner and one beyond the reach count for no side.
nlohmann::json turnedBay() {
  return nlohmann::json::array({prop("ParkingSpot", "Spot", 10, 20, 90),
          block("Left", 10, 21.65f, 5, 0.5f),
          block("Ahead", 13.25f, 20, 0.3f, 3),
          block("OffTheCorner", 6.5f, 22.5f, 0.5f, 0.5f),
          block("FarRight", 10, 15.5f, 5, 0.5f),
          {{"name", "Bollard"}, {"tag", "obstacle"}, {"position", {10.5f, 0.5f, 18.45f}},
           {"components", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.25f}}}}}});
}

TEST(SpotClearance, MeasuresEachSideInTheBaysOwnFrame) {
  FixtureLevel fixture(turnedBay());
  const auto figures = engine::LevelSurvey::measure(*fixture.level, kCar);
  ASSERT_TRUE(figures.clearance);
  const auto& sides = figures.clearance->sides;
  ASSERT_TRUE(sides[engine::SpotClearance::Left].metres);
  EXPECT_NEAR(*sides[engine::SpotClearance::Left].metres, 0.40f, 1e-3f);
  EXPECT_EQ(sides[engine::SpotClearance::Left].obstacle, "Level/Left");
  ASSERT_TRUE(sides[engine::SpotClearance::Front].metres);
  EXPECT_NEAR(*sides[engine::SpotClearance::Front].metres, 0.60f, 1e-3f);
  ASSERT_TRUE(sides[engine::SpotClearance::Right].metres);
  EXPECT_NEAR(*sides[engine::SpotClearance::Right].metres, 0.30f, 1e-3f);
  EXPECT_EQ(sides[engine::SpotClearance::Right].obstacle, "Level/Bollard");
  EXPECT_FALSE(sides[engine::SpotClearance::Back].metres) << "off the corner: no side";
  EXPECT_EQ(figures.clearance->tightest(), engine::SpotClearance::Right);
  EXPECT_NEAR(*figures.tightestCentimetres(), 30.0f, 0.1f);
  EXPECT_TRUE(figures.overlaps.empty());
}

TEST(SpotClearance, AnObstacleInTheBayIsANegativeGapAndALevelWithoutABayHasNone) {
  FixtureLevel inside(nlohmann::json::array({prop("ParkingSpot", "Spot", 0, 0), block("Pillar", 0.8f, 0, 0.4f, 0.4f)}));
  const auto figures = engine::LevelSurvey::measure(*inside.level, kCar);
  ASSERT_TRUE(figures.clearance && figures.clearance->sides[engine::SpotClearance::Right].metres);
  EXPECT_NEAR(*figures.clearance->sides[engine::SpotClearance::Right].metres, -0.4f, 1e-3f);

  // A no-entry zone is tagged "End" too, but entering it parks nothing.
  const nlohmann::json noEntry{{"name", "SideStreet"},
                               {"children", {{{"name", "NoEntry"}, {"tag", "End"}, {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}}}}}}};
  FixtureLevel noBay(nlohmann::json::array({block("Pillar", 0, 0, 1, 1), noEntry}));
  EXPECT_FALSE(engine::LevelSurvey::measure(*noBay.level, kCar).clearance);
}

// A solid piece: it pushes the car but a touch does not fail the level.
nlohmann::json solid(const std::string& name, float x, float z, engine::Vec3 size) {
  return {{"name", name},
          {"position", {x, 0, z}},
          {"components", {{{"type", "BoxCollider"}, {"center", {0, size.y / 2, 0}}, {"size", {size.x, size.y, size.z}}}}}};
}

// A lane walled on both sides, laid out as the generated straight levels
// were: a sliding barrier whose rest place is in one wall and whose travel
// ends in the other, a cone half in a wall, two cones in each other and a
// cone in a pillar; beside them pieces that may meet: walls at a corner, a
// cone clear of a wall, a parked car in its bay, a pillar standing through
// a deck.
TEST(PropOverlaps, FindsPropsInsideWallsAndEachOtherWhereTheyStartAndAlongTheirTravel) {
  FixtureLevel fixture(nlohmann::json::array({prop("Wall", "Wall1", -2.8f, 27, 90, 60), prop("Wall", "Wall2", 2.8f, 27, 90, 60),
                        prop("Wall", "EndWall", 0, 57, 0, 6), prop("SlidingBarrier", "SlidingBarrier1", 0, 21),
                        prop("Cone", "Cone1", 2.4f, 11), prop("Cone", "Cone2", 0, 5), prop("Cone", "Cone3", 0.1f, 5),
                        prop("Cone", "Cone4", -2.0f, 40), prop("Bay", "Bay1", 0, 50), prop("ParkedCar_blue", "Parked1", 0, 50),
                        solid("Pillar", 0, 30, {0.6f, 3, 0.6f}), prop("Cone", "Cone5", 0.3f, 30),
                        solid("Deck", 0, -10, {4, 0.3f, 4}), solid("DeckPillar", 0, -10, {0.6f, 3, 0.6f})}));
  engine::SceneObject* mover = fixture.world->find("Level/SlidingBarrier1/Mover");
  ASSERT_NE(mover, nullptr);
  const engine::Vec3 restPlace = mover->transform().localPosition();

  const auto figures = engine::LevelSurvey::measure(*fixture.level, kCar);
  std::set<std::tuple<std::string, std::string, bool>> found;
  for (const auto& o : figures.overlaps) {
    found.emplace(std::min(o.first, o.second), std::max(o.first, o.second), o.atSeconds.has_value());
    EXPECT_GT(o.metres, engine::PropOverlaps::kToleranceMetres) << o.first << " / " << o.second;
  }
  const std::set<std::tuple<std::string, std::string, bool>> expected{
      {"Level/SlidingBarrier1/Mover/Body", "Level/Wall1/Body", false},
      {"Level/SlidingBarrier1/Mover/Body", "Level/Wall2/Body", true},
      {"Level/Cone1/Body", "Level/Wall2/Body", false},
      {"Level/Cone2/Body", "Level/Cone3/Body", false},
      {"Level/Cone5/Body", "Level/Pillar", false},
  };
  EXPECT_EQ(found, expected);
  EXPECT_EQ(mover->transform().localPosition(), restPlace) << "looking along the travel leaves the barrier where it was";
}

}  // namespace
