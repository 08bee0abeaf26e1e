/*
 * Checks that a level's star count is replaced only by a better one, is read within 0 to 3, and
 * leaves other keys alone. Saved values are read through a second Store on the same file, so
 * save() has to come first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Assets/Scripts/scoring/StarRecord.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"

namespace {

class StarRecordTest : public ::testing::Test {
 protected:
  engine::Store& store() { return engine::WorldStore::of(world); }
  // The store as the next start of the app reads it.
  int saved(const std::string& key) { return engine::Store(store().path()).getInt(key, -1); }

  engine::World world;
};

TEST_F(StarRecordTest, KeepsTheBestRunUnderItsKey) {
  // The best count goes 2, 2, 2, 3, 3: an equal run is not kept, just as a worse one is not.
  const std::vector<std::pair<int, bool>> runs{{2, true}, {1, false}, {2, false}, {3, true}, {1, false}};
  for (const auto& [stars, kept] : runs) EXPECT_EQ(StarRecord::keep(store(), 7, stars), kept) << stars << " stars";
  store().save();
  // The key is spelled out: it is what a stored file holds.
  EXPECT_EQ(saved("levelStars7"), 3);
  EXPECT_EQ(StarRecord::best(store(), 7), 3);
  EXPECT_EQ(saved("levelStars8"), -1) << "another level keeps no key of its own";
}

TEST_F(StarRecordTest, LeavesTheProgressKeysAlone) {
  store().setInt(GameConstants::unlockedLevels, 12);
  store().save();
  StarRecord::keep(store(), 11, 2);
  store().save();
  EXPECT_EQ(saved(GameConstants::unlockedLevels), 12);
  EXPECT_EQ(saved("levelStars11"), 2);
}

TEST_F(StarRecordTest, AHandEditedValueReadsAsTheNearestValidOne) {
  store().setInt("levelStars4", 9);
  store().setInt("levelStars5", -2);
  EXPECT_EQ(StarRecord::best(store(), 4), 3);
  EXPECT_EQ(StarRecord::best(store(), 5), 0);
  // The stored -2 counts as 0, so one star beats it.
  EXPECT_TRUE(StarRecord::keep(store(), 5, 1));
  EXPECT_FALSE(StarRecord::keep(store(), 4, 3)) << "3 is already the most";
}

}  // namespace
