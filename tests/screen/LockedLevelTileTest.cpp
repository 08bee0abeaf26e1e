#include <gtest/gtest.h>

#include "platform/ui/ScreenRect.h"
#include "runtime/screen/ScreenUi.h"
#include "tests/frontend/FrontendFixture.h"

namespace {

// The level selection as the player touches it: through the UI laid out on screen.
class LockedLevelTile : public FrontendFixture {
 protected:
  void tap(const std::string& path) {
    const engine::ScreenRect r = engine::layoutRect(at(path), 1280.0f, 720.0f);
    const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    for (bool held : {true, false}) {
      world().input().setPointer(centre, held);
      ui.handleInput(world());
      world().step(kFrame);
    }
  }
  engine::ScreenUi ui;
};

// The tile's lock covers it whole; a tap on the lock still reaches the tile.
TEST_F(LockedLevelTile, ATapOnTheLockOfALockedTileSaysTheLevelIsLockedAndAnOpenTileStartsItsLevel) {
  store().setInt(GameConstants::unlockedLevels, 3);
  open("LevelSelection");
  ASSERT_TRUE(shown("Canvas/Levels/FirstLevels/Level4/Lock"));
  tap("Canvas/Levels/FirstLevels/Level4/Lock/Icon");
  EXPECT_TRUE(shown("Canvas/LevelLockedPanel"));
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 1);

  tap("Canvas/LevelLockedPanel/Card/OkButton");
  EXPECT_FALSE(shown("Canvas/LevelLockedPanel"));
  EXPECT_TRUE(shown("Canvas/PlayButton"));
  tap("Canvas/Levels/FirstLevels/Level3");
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 3);
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
}

}  // namespace
