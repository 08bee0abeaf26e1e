#include <vector>

#include "ActorsFixture.h"
#include "Assets/Scripts/actors/MyWayPoint.h"

namespace actors_test {
namespace {

using ::testing::ElementsAre;

// A walker at the origin and a three-point path along +x (points 0, 1, 2
// at x = 4, 8, 12), 5 m/s, 0.2 m arrival radius.
class WaypointMoverTest : public ActorsFixture {
 protected:
  MyWayPoint& walker(bool reverse) {
    auto& path = object("Path");
    for (int i = 0; i < 3; ++i) object("P" + std::to_string(i), {4.0f * (i + 1), 0, 0}, &path);
    auto& mover = object("Walker").addComponent<MyWayPoint>();
    mover.path = &path;
    mover.speed = 5.0f;
    mover.minDistance = 0.2f;
    mover.reverse = reverse;
    return mover;
  }
  // Runs `seconds` and returns each new target index in the order taken.
  std::vector<int> targetsOver(MyWayPoint& mover, float seconds) {
    std::vector<int> taken{mover.num};
    for (float t = 0; t < seconds; t += kFrame) {
      world().step(kFrame);
      if (mover.num != taken.back()) taken.push_back(mover.num);
    }
    return taken;
  }
};

TEST_F(WaypointMoverTest, ForwardWalkVisitsEachPointStopsAtTheLastAndRestartsAtTheFirst) {
  MyWayPoint& mover = walker(false);
  frames(1);
  EXPECT_THAT(targetsOver(mover, 4.0f), ElementsAre(0, 1, 2, 0));
  EXPECT_FALSE(mover.go);
  const engine::Vec3 stoppedAt = mover.transform().position();
  EXPECT_LE(glm::distance(stoppedAt, engine::Vec3(12, 0, 0)), 0.2f);
  frames(10);
  EXPECT_EQ(mover.transform().position(), stoppedAt);  // stopped movers stay put

  mover.go = true;
  frames(10);
  EXPECT_LT(mover.transform().position().x, stoppedAt.x);  // straight back towards point 0
  EXPECT_EQ(mover.num, 0);
}

TEST_F(WaypointMoverTest, BackwardWalkStartsAtTheLastPointAndWrapsWithoutEnd) {
  MyWayPoint& mover = walker(true);
  frames(1);
  EXPECT_THAT(targetsOver(mover, 8.0f), ElementsAre(2, 1, 0, 2, 1, 0, 2));
  EXPECT_TRUE(mover.go);
}

TEST_F(WaypointMoverTest, ReversingMidWayFirstReachesTheCurrentTarget) {
  MyWayPoint& mover = walker(false);
  until(1.0f);  // on the way to point 1 (x = 8)
  ASSERT_EQ(mover.num, 1);
  mover.reverse = true;
  EXPECT_THAT(targetsOver(mover, 2.5f), ElementsAre(1, 0, 2));
}

TEST_F(WaypointMoverTest, HeldMoverNeitherMovesNorChangesItsTarget) {
  MyWayPoint& mover = walker(false);
  mover.go = false;
  frames(50);
  EXPECT_EQ(mover.transform().position(), engine::Vec3(0.0f));
  EXPECT_EQ(mover.num, 0);
}

// Random mode may list more choices than the path has points; it still
// only ever aims at a point that exists.
TEST_F(WaypointMoverTest, RandomChoicesStayOnThePath) {
  MyWayPoint& mover = walker(false);
  mover.rand = true;
  mover.waypoints.assign(5, nullptr);
  for (int i = 0; i < 400; ++i) {
    world().step(kFrame);
    ASSERT_GE(mover.num, 0);
    ASSERT_LT(mover.num, 3);
  }
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

TEST_F(WaypointMoverTest, PathWithoutPointsIsReportedOnceAndNothingMoves) {
  auto& mover = object("Walker").addComponent<MyWayPoint>();
  mover.path = &object("EmptyPath");
  mover.speed = 5.0f;
  frames(20);
  EXPECT_EQ(engine::Log::shared().errorCount(), 1u);
  EXPECT_EQ(mover.transform().position(), engine::Vec3(0.0f));
}

}  // namespace
}  // namespace actors_test
