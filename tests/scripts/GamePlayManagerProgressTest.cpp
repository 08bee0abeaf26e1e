#include <optional>

#include "GamePlayFixture.h"

namespace gameplay_test {
namespace {

// One completed (or skipped) level and the progress it leaves behind.
struct ProgressCase {
  const char* name;
  int level;
  std::optional<int> storedUnlocked;  // nullopt: a store that never had the key
  int unlockedAfter;
  const char* milestoneKey;  // nullptr: the level unlocks no vehicle
  const char* panel;         // the panel that announces it
};

void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.name; }

class NextLevelProgress : public GamePlayFixture, public ::testing::WithParamInterface<ProgressCase> {};

const char* const kMilestoneKeys[] = {"car1", "car2", "car3", "car4", "car5", "car6"};

TEST_P(NextLevelProgress, SavesTheUnlocksAndMovesOn) {
  const ProgressCase& c = GetParam();
  if (c.storedUnlocked) {
    store().setInt(GameConstants::unlockedLevels, *c.storedUnlocked);
    store().save();
  }
  GameConstants::of(world()).activeLevel = c.level;
  startGamePlay();

  gpm().nextLevel();

  EXPECT_EQ(GameConstants::of(world()).activeLevel, c.level + 1);
  // The saved names are spelled out: they are what a restart reads back.
  EXPECT_EQ(savedInt("unlockedLevels", -1), c.unlockedAfter);
  const bool raised = !c.storedUnlocked || c.level >= *c.storedUnlocked;
  EXPECT_EQ(logged("temp: " + std::to_string(c.level + 1)), raised ? 1u : 0u);
  for (const char* key : kMilestoneKeys) {
    const bool unlocked = c.milestoneKey && std::string(key) == c.milestoneKey;
    EXPECT_EQ(savedInt(key), unlocked ? 1 : 0) << key;
  }
  EXPECT_EQ(active("Canvas/UnlockPanel"), c.panel && std::string(c.panel) == "UnlockPanel");
  EXPECT_EQ(active("Canvas/UnlockPanel2"), c.panel && std::string(c.panel) == "UnlockPanel2");
}

INSTANTIATE_TEST_SUITE_P(Levels, NextLevelProgress,
                         ::testing::Values(ProgressCase{"FirstLevelOnAFreshStore", 1, std::nullopt, 2, nullptr,
                                                        nullptr},
                                           ProgressCase{"FirstLevelAfterTheMenuDefault", 1, 1, 2, nullptr, nullptr},
                                           ProgressCase{"FirstLevelAgain", 1, 2, 2, nullptr, nullptr},
                                           ProgressCase{"Level2", 2, 2, 3, nullptr, nullptr},
                                           ProgressCase{"Level3", 3, 3, 4, "car1", "UnlockPanel"},
                                           ProgressCase{"Level4", 4, 4, 5, nullptr, nullptr},
                                           ProgressCase{"Level5", 5, 5, 6, "car2", "UnlockPanel"},
                                           ProgressCase{"Level5ReplayedAt20", 5, 20, 20, "car2", "UnlockPanel"},
                                           ProgressCase{"Level10", 10, 10, 11, "car3", "UnlockPanel2"},
                                           ProgressCase{"Level15", 15, 15, 16, "car4", "UnlockPanel2"},
                                           ProgressCase{"Level20", 20, 20, 21, "car5", "UnlockPanel2"},
                                           ProgressCase{"Level25", 25, 25, 26, "car6", "UnlockPanel2"},
                                           ProgressCase{"Level26", 26, 26, 27, nullptr, nullptr},
                                           ProgressCase{"LastLevel", 60, 60, 61, nullptr, nullptr},
                                           // A level beyond what the store says was reachable still
                                           // raises progress to cover it (a skip from a test start).
                                           ProgressCase{"AheadOfTheStore", 12, 3, 13, nullptr, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameplay_test
