#include <ostream>
#include <string>

#include "GamePlayFixture.h"

namespace gameplay_test {
namespace {

// A way out of a run of the last level, and where it leads.
struct LastLevelCase {
  const char* name;
  bool completeFirst;
  const char* method;
  const char* scene;
  int activeLevel;
};

void PrintTo(const LastLevelCase& c, std::ostream* out) { *out << c.name; }

class AfterTheLastLevel : public GamePlayFixture, public ::testing::WithParamInterface<LastLevelCase> {};

// There is no level 61 to load: every way on leads to the level selection,
// on the last level's page, with progress saved as for any other level.
TEST_P(AfterTheLastLevel, LeadsToTheLevelSelection) {
  const LastLevelCase& c = GetParam();
  writeScene("LevelSelection", {{"objects", {{{"name", "LevelSelectionMarker"}}}}});
  store().setInt(GameConstants::unlockedLevels, 60);
  store().save();
  GameConstants::of(world()).activeLevel = 60;
  startGamePlay();
  if (c.completeFirst)
    gpm().LevelComplete();
  else
    gpm().GameOver();

  ASSERT_TRUE(world().callMethod(gpm(), c.method));
  frames(2);

  EXPECT_EQ(world().activeSceneName(), c.scene);
  EXPECT_EQ(GameConstants::of(world()).activeLevel, c.activeLevel);
  EXPECT_EQ(savedInt(GameConstants::unlockedLevels), 61) << "every level passed, as the level selection reads it";
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, AfterTheLastLevel,
                         ::testing::Values(LastLevelCase{"NextLevel", true, "gotoLevelSelection", "LevelSelection", 60},
                                           LastLevelCase{"ReplayWithAd", true, "restartGameWithAd", "LevelSelection", 60},
                                           LastLevelCase{"RewardedSkip", false, "testReward", "LevelSelection", 60},
                                           LastLevelCase{"Replay", true, "restartGame", "GamePlay", 60}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameplay_test
