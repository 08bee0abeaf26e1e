#include <string>

#include "platform/ui/Image.h"
#include "tests/frontend/FrontendFixture.h"

namespace {

// What a level button's star row shows: nothing, or its stars filled or empty.
class LevelSelectionStars : public FrontendFixture {
 protected:
  static std::string row(int level) {
    static const char* blocks[] = {"FirstLevels", "SecondLevels", "ThirdLevels", "ForthLevels"};
    return std::string("Canvas/Levels/") + blocks[(level - 1) / 15] + "/Level" + std::to_string(level) + "/Stars";
  }
  // "***" for three filled stars, "*.." for one of three, "" for no row.
  std::string starsOf(int level) {
    std::string out;
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& star = at(row(level) + "/Star" + std::to_string(i));
      if (!star.activeSelf()) continue;
      out += star.getComponent<engine::Image>()->sprite.name == "star" ? '*' : '.';
    }
    return out;
  }
};

TEST_F(LevelSelectionStars, DoneLevelsShowTheirBestStarsAndTheRestNone) {
  store().setInt(GameConstants::unlockedLevels, 5);
  store().setInt("levelStars1", 3);
  store().setInt("levelStars2", 1);
  store().setInt("levelStars4", 2);
  open("LevelSelection");

  EXPECT_EQ(starsOf(1), "***");
  EXPECT_EQ(starsOf(2), "*..");
  EXPECT_EQ(starsOf(3), "...") << "passed without stars (skipped, or before stars were kept)";
  EXPECT_EQ(starsOf(4), "**.");
  EXPECT_EQ(starsOf(5), "") << "open, not done yet";
  EXPECT_EQ(starsOf(6), "") << "locked";
}

// A page of levels not on show gets its stars when it is paged to.
TEST_F(LevelSelectionStars, EveryLevelShowsDoneOnceTheLastIsPassed) {
  store().setInt(GameConstants::unlockedLevels, 61);
  store().setInt("levelStars60", 2);
  GameConstants::of(world()).activeLevel = 60;
  open("LevelSelection");
  for (int page = 0; page < 4; ++page) {
    click("Canvas/NextButton");
    world().step(kFrame);
  }
  for (int level = 1; level <= 59; ++level) EXPECT_EQ(starsOf(level), "...") << level;
  EXPECT_EQ(starsOf(60), "**.");
}

}  // namespace
