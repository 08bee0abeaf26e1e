/*
 * Loads the game play scene under different level choices and checks which level group
 * LevelManager activates, where the vehicle ends up and what is shown and logged. The chosen level
 * travels through GameConstants of the test's world: a test writes it there first, then
 * startGamePlay loads the scene that reads it. Test modes, from the scene options or set for the
 * launch, overwrite that choice during the load. Refusals are read from the shared log and from a
 * player left inactive.
 */
#include "GamePlayFixture.h"

#include <algorithm>
#include "platform/math/EulerAngles.h"
#include "platform/ui/Text.h"
#include "tests/common/TestCaseNames.h"

namespace gameplay_test {
namespace {

class LevelLoader : public GamePlayFixture {
 protected:
  std::string levelText() { return object("Canvas/LevelText").getComponent<engine::Text>()->text; }
  // Counts over the whole range of levels, so a second group left active by mistake shows up
  // beside the wanted one.
  int activeGroups() {
    int count = 0;
    for (int n = 1; n <= LevelManager::kLevelCount; ++n) count += levelActive(n) ? 1 : 0;
    return count;
  }
};

class PlacesLevel : public LevelLoader, public ::testing::WithParamInterface<int> {};

TEST_P(PlacesLevel, ActivatesItsGroupAndPutsTheVehicleOnItsStart) {
  const int n = GetParam();
  GameConstants::of(world()).activeLevel = n;
  startGamePlay();
  EXPECT_TRUE(levelActive(n));
  EXPECT_EQ(activeGroups(), 1);
  engine::SceneObject& player = object("Player");
  EXPECT_TRUE(player.activeSelf());
  // Level N's start sits at x = N, turned N degrees.
  EXPECT_NEAR(player.transform().position().x, static_cast<float>(n), 1e-3f);
  EXPECT_NEAR(player.transform().position().z, 0.0f, 1e-3f);
  EXPECT_NEAR(player.transform().eulerAngles().y, static_cast<float>(n), 1e-2f);
  EXPECT_EQ(levelText(), "Level: " + std::to_string(n));
}

// GoogleTest allows only letters, digits and underscores in a case name, so a value such as -3
// cannot be appended as plain text.
std::string levelName(const ::testing::TestParamInfo<int>& info) { return "Level" + test_names::fromNumber(info.param); }

INSTANTIATE_TEST_SUITE_P(Levels, PlacesLevel, ::testing::Values(1, 2, 30, 59, 60), levelName);

class OutOfRange : public LevelLoader, public ::testing::WithParamInterface<int> {};

TEST_P(OutOfRange, PlacesNothingAndStillShowsTheNumber) {
  GameConstants::of(world()).activeLevel = GetParam();
  startGamePlay();
  EXPECT_EQ(activeGroups(), 0);
  EXPECT_FALSE(object("Player").activeSelf());
  EXPECT_NEAR(object("Player").transform().position().z, -50.0f, 1e-3f) << "not moved";
  EXPECT_EQ(levelText(), "Level: " + std::to_string(GetParam()));
  // The level run starts all the same.
  EXPECT_EQ(logged("GPM activeLevel: " + std::to_string(GetParam())), 1u);
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

// 0 and 61 lie just outside the range that is placed, whose ends 1 and 60 are covered above.
INSTANTIATE_TEST_SUITE_P(Levels, OutOfRange, ::testing::Values(0, 61, -3), levelName);

TEST_F(LevelLoader, ASceneWithTooFewLevelsPlacesNothingAndSaysWhy) {
  GameConstants::of(world()).activeLevel = 7;
  SceneOptions options;
  // Level 7 is within the valid range but beyond the five groups of this scene, so the refusal
  // comes from the scene and not from the number.
  options.levelCount = 5;
  startGamePlay(options);
  EXPECT_FALSE(object("Player").activeSelf());
  EXPECT_EQ(engine::Log::shared().count("LevelManager: level 7 cannot be placed: the scene has no level group for it"),
            1u);
  EXPECT_EQ(levelText(), "Level: 7");
}

TEST_F(LevelLoader, BuildsOnlyThePlayedLevelWhereTheSlotStands) {
  GameConstants::of(world()).activeLevel = 7;
  startGamePlay();
  LevelManager& lm = loader();
  for (int n = 1; n <= LevelManager::kLevelCount; ++n) {
    // The arrays count from 0 and the levels from 1, so level 7 is held at index 6.
    const auto index = static_cast<std::size_t>(n - 1);
    if (n == 7) continue;
    EXPECT_EQ(world().find("Level" + std::to_string(n)), nullptr) << "level " << n << " was built";
    EXPECT_EQ(lm.levels[index], nullptr);
    EXPECT_EQ(lm.startingPoints[index], nullptr);
  }
  EXPECT_EQ(lm.levels[6], &object("Level7"));
  EXPECT_EQ(lm.startingPoints[6], &object("Level7/Start"));
  const auto& order = world().objects();
  const auto slot = std::find(order.begin(), order.end(), &object("LevelSlot"));
  // Both asserts must pass before slot + 1 is dereferenced: the slot has to be in the list and
  // something has to follow it.
  ASSERT_NE(slot, order.end());
  ASSERT_NE(slot + 1, order.end());
  EXPECT_EQ(*(slot + 1), &object("Level7")) << "in the scene order where the slot stands";
}

TEST_F(LevelLoader, ALevelFileThatCannotBeReadPlacesNothingAndSaysWhich) {
  GameConstants::of(world()).activeLevel = 3;
  // A word where the position needs coordinates makes the file unreadable as a scene, though it is
  // still valid JSON.
  writeLevel(3, {{"name", "Level3"}, {"children", {{{"name", "Start"}, {"position", "north"}}}}});
  startGamePlay();
  EXPECT_FALSE(object("Player").activeSelf());
  EXPECT_EQ(engine::Log::shared().countPrefix("scene file '"), 1u);
  bool named = false;
  for (const auto& line : engine::Log::shared().lines()) named |= line.text.find("Level3.json") != std::string::npos;
  EXPECT_TRUE(named) << "the refusal names the level's file";
  EXPECT_EQ(world().find("Level3"), nullptr);
  EXPECT_EQ(levelText(), "Level: 3");
}

TEST_F(LevelLoader, SceneTestModeOverridesTheMenusChoiceBeforeAnyStart) {
  GameConstants::of(world()).activeLevel = 2;
  GameConstants::of(world()).activeCharacter = 1;
  SceneOptions options;
  options.testMode = true;
  options.testLevel = 7;
  options.testCharacter = 3;
  startGamePlay(options);
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 7);
  EXPECT_EQ(GameConstants::of(world()).activeCharacter, 3);
  EXPECT_TRUE(levelActive(7));
  // The controller started after the override and reported the test level.
  EXPECT_EQ(logged("GPM activeLevel: 7"), 1u);
}

TEST_F(LevelLoader, TestModeOffLeavesTheMenusChoice) {
  GameConstants::of(world()).activeLevel = 4;
  GameConstants::of(world()).activeCharacter = 2;
  SceneOptions options;
  options.testLevel = 7;
  options.testCharacter = 3;
  // testMode keeps its default here, so the test level and character are set but have no effect.
  startGamePlay(options);
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 4);
  EXPECT_EQ(GameConstants::of(world()).activeCharacter, 2);
  EXPECT_TRUE(levelActive(4));
}

TEST_F(LevelLoader, LaunchTestModeActsAsTheScenesOwnAtEveryLoad) {
  LevelManager::setLaunchTestMode(world(), LevelManager::TestMode{12, 2});
  startGamePlay();
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 12);
  EXPECT_EQ(GameConstants::of(world()).activeCharacter, 2);
  EXPECT_TRUE(levelActive(12));

  gpm().LevelComplete();
  // Completion moves the state on to 13, so the return to level 12 after the reload comes from the
  // launch test mode.
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 13);
  gpm().gotoLevelSelection();
  frames(2);
  EXPECT_TRUE(levelActive(12)) << "a test start replays its level";

  // With the launch mode cleared, level 12 now comes from GameConstants, which the previous load
  // had overwritten with it.
  LevelManager::setLaunchTestMode(world(), std::nullopt);
  gpm().restartGameWithAd();
  frames(2);
  EXPECT_TRUE(levelActive(12)) << "the game state still holds the test level";
  EXPECT_FALSE(loader().testMode);
}

TEST_F(LevelLoader, TogglePlayerHidesAndShowsTheVehicleAndTheCameraTogether) {
  startGamePlay();
  loader().togglePlayer(false);
  EXPECT_FALSE(active("Player"));
  EXPECT_FALSE(active("MainCam"));
  loader().togglePlayer(true);
  EXPECT_TRUE(active("Player"));
  EXPECT_TRUE(active("MainCam"));
}

}  // namespace
}  // namespace gameplay_test
