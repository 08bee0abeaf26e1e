/*
 * Parks the car by a level's stored route, then follows the earned stars from the complete panel
 * to the store and the level selection. `driveToTheEnd` needs a level already started by
 * `startLevel`, and returns as soon as the log shows the drive's end. The tests then advance the
 * world until "Level Complete" is logged before they read the panel. Saved values are compared
 * with what the panel's `LevelStars` scored.
 */
#include <gtest/gtest.h>

#include <string>

#include "Assets/Scripts/scoring/LevelStars.h"
#include "LevelDriveFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace e2e {
namespace {

constexpr const char* kCard = "Canvas/LevelCompletePanel/Card";

class LevelStarsDrive : public LevelDriveFixture {
 protected:
  // Drives the level's stored route until the car parks (or the mission ends).
  void driveToTheEnd(int level) {
    const LevelRoute route = routeOf(level);
    RouteDriver driver(*world, *car, route);
    auto& log = engine::Log::shared();
    // The prefix without a trailing space stops the drive at a park as well as at an obstacle, and
    // 120 s of play is the limit.
    for (float t = 0.0f; t < 120.0f && log.countPrefix("player triggered") == 0 && log.count(route.finish) == 0; t += kFrame)
      driver.step(kFrame);
    // With the trailing space only lines that go on after "triggered" count, so the bare line of a
    // park passes. A failure here leaves just this helper, and the calling test carries on.
    ASSERT_EQ(log.countPrefix("player triggered "), 0u) << "touched an obstacle";
  }
  // Filled stars of the panel's row.
  int filledStars() {
    int n = 0;
    // A star counts as filled by its sprite's name. The panel numbers its stars from 1, the level
    // selection from 0.
    for (int i = 1; i <= 3; ++i) n += world->find(std::string(kCard) + "/Stars/Star" + std::to_string(i))->getComponent<engine::Image>()->sprite.name == "star";
    return n;
  }
  // Opens a second store on the same path, so it reads what was written there rather than the
  // world's own copy. A missing key gives -1.
  int saved(const std::string& key) { return engine::Store(engine::WorldStore::of(*world).path()).getInt(key, -1); }
};

TEST_F(LevelStarsDrive, AStraightCleanParkEarnsThreeStarsShownOneAfterAnother) {
  startLevel(1);
  driveToTheEnd(1);
  ASSERT_TRUE(engine::Log::shared().contains("player triggered"));
  world->advance(4.0f, kFrame);
  ASSERT_EQ(engine::Log::shared().count("Level Complete"), 1u);
  const auto* stars = world->find(kCard)->getComponent<LevelStars>();
  EXPECT_EQ(stars->score().stars, 3) << stars->score().why;
  EXPECT_EQ(saved("levelStars1"), 3);
  // `rfind` from position 0 matches only at the start, so the text must begin with "Time ".
  EXPECT_EQ(world->find(std::string(kCard) + "/Subtitle")->getComponent<engine::Text>()->text.rfind("Time ", 0), 0u);

  const auto* tick = world->find(std::string(kCard) + "/Stars")->getComponent<engine::AudioSource>();
  EXPECT_TRUE(tick->overListener) << "the level's end silences the scene's listener";
  // Taken before the stars appear, so that just their three ticks are counted below.
  const int ticksBefore = tick->playCount();
  // A braced list is evaluated left to right, so the samples fall at 0, 0.7, 1.05 and 1.4 s from
  // here, one star apart.
  const int seen[] = {filledStars(), (world->advance(0.7f, kFrame), filledStars()), (world->advance(0.35f, kFrame), filledStars()),
                      (world->advance(0.35f, kFrame), filledStars())};
  EXPECT_EQ(seen[0], 0);
  EXPECT_EQ(seen[1], 1);
  EXPECT_EQ(seen[2], 2);
  EXPECT_EQ(seen[3], 3);
  EXPECT_EQ(tick->playCount() - ticksBefore, 3);
}

// Passing the last level leads to the level selection, every level done.
TEST_F(LevelStarsDrive, TheLastLevelLeadsToTheLevelSelectionWithEveryLevelDone) {
  startLevel(60);
  // Puts the store where a player who has reached level 60 would have it; passing the level must
  // raise it to 61.
  engine::WorldStore::of(*world).setInt(GameConstants::unlockedLevels, 60);
  driveToTheEnd(60);
  world->advance(4.2f, kFrame);
  ASSERT_EQ(engine::Log::shared().count("Level Complete"), 1u);
  // Read now, while the gameplay scene and its panel are still loaded, for the comparisons after
  // the scene changes.
  const int stars = world->find(kCard)->getComponent<LevelStars>()->score().stars;

  auto* next = world->find(std::string(kCard) + "/NextButton")->getComponent<engine::Button>();
  EXPECT_EQ(next->label, "ALL LEVELS");
  next->click();
  world->step(kFrame);
  world->step(kFrame);

  ASSERT_EQ(world->activeSceneName(), "LevelSelection");
  EXPECT_EQ(GameConstants::of(*world).activeLevel, 60);
  EXPECT_EQ(saved(GameConstants::unlockedLevels), 61);
  EXPECT_EQ(saved("levelStars60"), stars);
  const std::string last = "Canvas/Levels/ForthLevels/Level60";
  EXPECT_TRUE(world->find("Canvas/Levels/ForthLevels")->activeSelf()) << "on the last level's page";
  EXPECT_FALSE(world->find(last + "/Lock")->activeSelf());
  for (int i = 0; i < 3; ++i) {
    const auto* star = world->find(last + "/Stars/Star" + std::to_string(i))->getComponent<engine::Image>();
    EXPECT_TRUE(star->object().activeSelf());
    // With 2 stars, Star0 and Star1 are filled and Star2 is an outline.
    EXPECT_EQ(star->sprite.name, i < stars ? "star" : "star_outline") << i;
  }
  // These levels were not driven here, so the check is that their star row shows, not how many are
  // filled.
  for (int level = 46; level < 60; ++level)
    EXPECT_TRUE(world->find("Canvas/Levels/ForthLevels/Level" + std::to_string(level) + "/Stars/Star0")->activeSelf()) << level;
}

}  // namespace
}  // namespace e2e
