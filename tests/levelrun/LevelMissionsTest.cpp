/*
 * Checks the level data that ships with the game rather than a scene made for the test. The
 * fixture loads the gameplay scene, builds levels into it one by one through LevelManager and
 * inspects the components without stepping the world. The tests look for missing or repeated
 * mission texts, checkpoint chains that break or loop, and mines without a hidden blast of their
 * own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "Assets/Scripts/gameplay/DestinationPoint.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/gameplay/MissionText.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

// Pads to two digits, so 7 gives Level07. The names serve to tell levels apart in failure
// messages.
std::string levelName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "Level%02d", n);
  return name;
}

// The shipped gameplay scene, loaded but not started: what its levels
// carry for the level run.
class LevelMissions : public ::testing::Test {
 protected:
  // A fatal assertion cannot be used in a constructor, so the outcome of the load is kept in
  // loaded and the tests assert it first. The log is shared by the whole process and is cleared so
  // that earlier tests leave nothing in it.
  LevelMissions() {
    engine::Log::shared().clear();
    engine::WorldSettings settings;
    settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
    world = std::make_unique<engine::World>(settings);
    loaded = world->loadSceneNow("GamePlay");
  }
  // Level N's group, built into the scene as the loader builds it.
  engine::SceneObject& group(int n) {
    // Needs a loaded scene, since the manager is used unchecked. A level that cannot be built
    // throws, because a reference cannot stand for nothing, and GoogleTest reports the exception
    // as a failure.
    engine::SceneObject* built = world->findObjectOfType<LevelManager>()->buildLevel(n);
    if (!built) throw std::runtime_error("level " + std::to_string(n) + " cannot be built");
    return *built;
  }

  std::unique_ptr<engine::World> world;
  bool loaded = false;
};

TEST_F(LevelMissions, EveryLevelAfterTheTenthHasAMissionTextOfItsOwn) {
  ASSERT_TRUE(loaded);
  // A set drops repeats, so a size of 15 for levels 31 to 45 proves that no two of them share a
  // text.
  std::set<std::string> missionLevelTexts;
  for (int n = 1; n <= LevelManager::kLevelCount; ++n) {
    const auto texts = group(n).getComponents<MissionText>();
    if (n <= 10) {
      EXPECT_TRUE(texts.empty()) << levelName(n) << " would hide its built-in mission";
      continue;
    }
    ASSERT_EQ(texts.size(), 1u) << levelName(n);
    EXPECT_GT(texts[0]->text.size(), 30u) << levelName(n);
    EXPECT_NE(texts[0]->gpm, nullptr) << levelName(n);
    if (n >= 31 && n <= 45) missionLevelTexts.insert(texts[0]->text);
  }
  EXPECT_EQ(missionLevelTexts.size(), 15u) << "each mission level says what is special about it";
}

// Follows each level's chain of checkpoints from the one standing at the
// start: every link is a hidden checkpoint, and the chain ends at the
// level's hidden parking spot.
TEST_F(LevelMissions, EveryCheckpointChainLeadsToAHiddenSpot) {
  ASSERT_TRUE(loaded);
  int routes = 0;
  for (int n = 1; n <= LevelManager::kLevelCount; ++n) {
    std::vector<DestinationPoint*> starts;
    // The later checkpoints start hidden, so the search has to take in inactive objects; the count
    // below then checks that exactly one is shown.
    for (DestinationPoint* p : group(n).getComponentsInChildren<DestinationPoint>(true))
      if (p->object().compareTag("Start")) starts.push_back(p);
    if (starts.empty()) continue;
    ++routes;
    std::size_t shown = 0;
    for (DestinationPoint* p : starts) shown += p->object().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1u) << levelName(n) << ": one checkpoint at the start";
    DestinationPoint* at = starts.front();
    // Two checkpoints need two links: one to the second checkpoint and one to the spot, which has
    // no DestinationPoint and ends the walk with null. The bound allows one link more than there
    // are checkpoints, so a loop runs out of turns with a checkpoint still in hand.
    for (std::size_t links = 0; links <= starts.size(); ++links) {
      ASSERT_NE(at->nextDestination, nullptr) << at->object().path() << " leads nowhere";
      EXPECT_FALSE(at->nextDestination->activeSelf()) << at->nextDestination->path();
      at = at->nextDestination->getComponent<DestinationPoint>();
      if (!at) break;
    }
    EXPECT_EQ(at, nullptr) << levelName(n) << ": the chain loops";
  }
  // Guards against passing because no level had a checkpoint to follow.
  EXPECT_GE(routes, 5);
}

TEST_F(LevelMissions, EveryMineHoldsItsOwnHiddenBlast) {
  ASSERT_TRUE(loaded);
  int mines = 0;
  for (int n = 1; n <= LevelManager::kLevelCount; ++n) {
    for (DestinationPoint* p : group(n).getComponentsInChildren<DestinationPoint>(true)) {
      if (!p->object().compareTag("bomb")) continue;
      ++mines;
      // Fatal, because the next two checks dereference the blast.
      ASSERT_NE(p->explosion, nullptr) << p->object().path();
      EXPECT_EQ(p->explosion->parent(), &p->object()) << p->object().path();
      EXPECT_FALSE(p->explosion->activeSelf()) << p->object().path();
    }
  }
  EXPECT_GT(mines, 10);
}

}  // namespace
