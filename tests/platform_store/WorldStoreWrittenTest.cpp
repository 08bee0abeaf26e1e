#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"
#include "tests/platform_store/StoreFixture.h"

namespace {

// The world tells whoever made it when its data folder changed (a browser
// build copies the folder to lasting storage then): at each save of its
// store, the last one as the world ends included, and never for a store that
// writes nothing.
TEST_F(StoreFixture, TheWorldsDataWrittenHandlerHearsEachSaveOfItsStoreAndNoOther) {
  int heard = 0;
  engine::WorldSettings settings;
  settings.dataDir = dir();
  settings.dataWritten = [&] { ++heard; };
  {
    engine::World world(settings);
    engine::Store& store = engine::WorldStore::of(world);
    store.setInt("unlockedLevels", 3);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(heard, 1);
  }
  EXPECT_EQ(heard, 2) << "the world saves its store once more as it ends";
  {
    engine::World world(settings);
    engine::Store& store = engine::WorldStore::of(world);
    store.keepInMemoryOnly();
    store.setInt("unlockedLevels", 4);
    EXPECT_FALSE(store.save());
  }
  EXPECT_EQ(heard, 2);
}

}  // namespace
