/*
 * Opens the level selection scene, presses its buttons and checks the locks, the block of levels
 * on show, the panels and the scene that follows. The tests put the unlocked count in the store
 * and the active level in GameConstants before open, then judge the scene that results. The path
 * helpers let the cases speak in level numbers instead of object paths. Starting a level puts a
 * wait of about three seconds before gameplay, which runFor crosses, while the back button leaves
 * without that wait.
 */
#include <string>
#include <vector>

#include "tests/frontend/FrontendFixture.h"

using engine::AdFormat;

class LevelSelectionTest : public FrontendFixture {
 protected:
  // Fifteen levels share a block: level 15 gives (15 - 1) / 15 = 0, FirstLevels, and level 16
  // gives 1, SecondLevels. The level must not be above 60, as 61 gives index 4, past the four
  // names.
  static std::string block(int level) {
    static const char* names[] = {"FirstLevels", "SecondLevels", "ThirdLevels", "ForthLevels"};
    return std::string("Canvas/Levels/") + names[(level - 1) / 15];
  }
  static std::string levelButton(int level) { return block(level) + "/Level" + std::to_string(level); }
  // Whether the lock of `level` is drawn, whichever block is on show.
  bool lockShown(int level) { return at(levelButton(level) + "/Lock").activeSelf(); }
  // Tests each block through its first level. The whole list is returned so that a comparison with
  // a one-element vector fails both when no block is on show and when two are.
  std::vector<std::string> blocksShown() {
    std::vector<std::string> out;
    for (int level : {1, 16, 31, 46}) {
      if (shown(block(level))) out.push_back(block(level));
    }
    return out;
  }
};

TEST_F(LevelSelectionTest, WithNoSavedProgressOnlyLevelOneIsOpen) {
  open("LevelSelection");
  EXPECT_FALSE(lockShown(1));
  for (int level = 2; level <= 60; ++level) EXPECT_TRUE(lockShown(level)) << level;
  click(levelButton(2));
  EXPECT_TRUE(shown("Canvas/LevelLockedPanel"));
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 1);
}

TEST_F(LevelSelectionTest, TheLockOfEveryLevelUpToTheUnlockedCountIsHidden) {
  store().setInt(GameConstants::unlockedLevels, 20);
  open("LevelSelection");
  for (int level = 1; level <= 20; ++level) EXPECT_FALSE(lockShown(level)) << level;
  for (int level = 21; level <= 60; ++level) EXPECT_TRUE(lockShown(level)) << level;
  EXPECT_EQ(GameConstants::of(world()).activeScene, 2);
}

TEST_F(LevelSelectionTest, AStoredUnlockedCountBelowOneStillOpensLevelOne) {
  store().setInt(GameConstants::unlockedLevels, -5);
  open("LevelSelection");
  EXPECT_FALSE(lockShown(1));
  EXPECT_TRUE(lockShown(2));
}

struct BlockCase {
  int activeLevel;
  int firstLevelOfBlock;
  friend void PrintTo(const BlockCase& c, std::ostream* out) { *out << "activeLevel " << c.activeLevel; }
};

class LevelBlocks : public LevelSelectionTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(LevelBlocks, TheBlockThatHoldsTheLastLevelIsTheOneOnShow) {
  GameConstants::of(world()).activeLevel = GetParam().activeLevel;
  open("LevelSelection");
  EXPECT_EQ(blocksShown(), std::vector<std::string>{block(GetParam().firstLevelOfBlock)});
}

// The values stand on both sides of each block edge (15 and 16, 30 and 31, 45 and 46) and outside
// the levels: -3 and 0 fall to the first block, 61 to the last.
INSTANTIATE_TEST_SUITE_P(ActiveLevel, LevelBlocks,
                         ::testing::Values(BlockCase{-3, 1}, BlockCase{0, 1}, BlockCase{15, 1}, BlockCase{16, 16},
                                           BlockCase{30, 16}, BlockCase{31, 31}, BlockCase{45, 31},
                                           BlockCase{46, 46}, BlockCase{61, 46}),
                         [](const auto& info) {
                           const int level = info.param.activeLevel;
                           // GoogleTest takes no minus sign in a test name, so -3 becomes Minus3.
                           return (level < 0 ? "Minus" + std::to_string(-level) : std::to_string(level));
                         });

TEST_F(LevelSelectionTest, PagingGoesRoundTheFourBlocksBothWays) {
  open("LevelSelection");
  click("Canvas/PrevButton");
  EXPECT_EQ(blocksShown(), std::vector<std::string>{block(46)}) << "back from the first page is the last";
  click("Canvas/NextButton");
  EXPECT_EQ(blocksShown(), std::vector<std::string>{block(1)}) << "on from the last page is the first";
  click("Canvas/NextButton");
  EXPECT_EQ(blocksShown(), std::vector<std::string>{block(16)});
}

TEST_F(LevelSelectionTest, ChoosingTheLastUnlockedLevelStartsItWithTheAdMomentsOfTheWait) {
  startAds();
  store().setInt(GameConstants::unlockedLevels, 7);
  open("LevelSelection");
  click(levelButton(7));
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 7);
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
  EXPECT_TRUE(mrecVisible());

  // The waits add up to a check 0.1 s either side of each moment: no ad at 1.4 s but one at 1.6 s,
  // still in this scene at 2.9 s and gone from it at 3.1 s.
  runFor(1.4);
  EXPECT_FALSE(fullScreenAd().has_value());
  runFor(0.2);
  EXPECT_EQ(fullScreenAd(), AdFormat::Interstitial) << "asked for at 1.5 s";
  runFor(1.3);
  EXPECT_EQ(scene(), "LevelSelection");
  EXPECT_TRUE(mrecVisible());
  runFor(0.2);
  EXPECT_EQ(scene(), "GamePlay");
  EXPECT_FALSE(mrecVisible());
}

TEST_F(LevelSelectionTest, ALevelOneAboveTheUnlockedCountShowsTheLockedPanelAndStays) {
  store().setInt(GameConstants::unlockedLevels, 7);
  // 3 is neither the level clicked below nor the 1 of a fresh start, so finding it unchanged shows
  // that the refused click wrote nothing.
  GameConstants::of(world()).activeLevel = 3;
  open("LevelSelection");
  click(levelButton(8));
  EXPECT_TRUE(shown("Canvas/LevelLockedPanel"));
  EXPECT_FALSE(shown("Canvas/PlayButton"));
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 3);
  // Longer than the three-second wait, so a move to gameplay started by the refused click would
  // have happened by now.
  runFor(3.5);
  EXPECT_EQ(scene(), "LevelSelection");

  click("Canvas/LevelLockedPanel/Card/OkButton");
  EXPECT_FALSE(shown("Canvas/LevelLockedPanel"));
  EXPECT_TRUE(shown("Canvas/PlayButton")) << "closing the panel brings the play button back";
  click("Canvas/PlayButton");
  runFor(3.1);
  EXPECT_EQ(scene(), "GamePlay");
}

TEST_F(LevelSelectionTest, ThePlayButtonWithoutAChosenLevelPlaysLevelOne) {
  store().setInt(GameConstants::unlockedLevels, 30);
  // Level 12 is within the unlocked 30, yet it was not chosen in this visit to the scene, so the
  // play button replaces it with 1.
  GameConstants::of(world()).activeLevel = 12;
  open("LevelSelection");
  click("Canvas/PlayButton");
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 1);
  runFor(3.1);
  EXPECT_EQ(scene(), "GamePlay");
}

TEST_F(LevelSelectionTest, TheBackKeyLeadsToTheSimpleChooserAndTheBackButtonToTheMenu) {
  open("LevelSelection");
  releaseKey("escape");
  EXPECT_EQ(scene(), "VehicleSelection");

  open("LevelSelection");
  click("Canvas/BackButton");
  world().step(kFrame);
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(LevelSelectionTest, LeavingDuringTheWaitDropsTheMoveToGameplay) {
  open("LevelSelection");
  click(levelButton(1));
  // One second of the wait has gone. The 3.0 s after the back button reach 4.0 s, past the moment
  // at which the dropped move would have come.
  runFor(1.0);
  click("Canvas/BackButton");
  runFor(3.0);
  EXPECT_EQ(scene(), "MainMenu");
}
