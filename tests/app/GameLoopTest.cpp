/*
 * Drives a GameLoop by hand through start, repeated step and finish, then checks the result of
 * finish, the files left on disk and the shared log. The fixture supplies options for level 1 with
 * a data folder inside a scratch folder. One test plays until a timed screenshot ends the run; the
 * other fails at start.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/store/Store.h"
#include "runtime/app/GameLoop.h"
#include "tests/common/ScratchFolder.h"

// The windowed run as steps, as a browser's frames drive it: the same end
// and the same finish as the desktop's own loop.
namespace engine {
namespace {

class GameLoopTest : public testing::Test {
 protected:
  GameLoopTest() {
    // The last argument, 0, keeps a driver already set in the environment, so offscreen is just
    // the default.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::shared().clear();
  }

  LaunchOptions levelOne() const {
    LaunchOptions options;
    options.level = 1;
    options.assetDir = PARKING_SOURCE_DIR "/Assets";
    options.dataDir = (dir_ / "data").string();
    return options;
  }

  test_support::ScratchFolder scratch_{"parking-game-loop"};
  // Initialised from scratch_, so it must stay declared after it.
  const std::filesystem::path dir_ = scratch_.path();
};

TEST_F(GameLoopTest, StepsUntilTheScreenshotThenFinishesWithTheStoreSavedAndTheWriteAnnounced) {
  LaunchOptions options = levelOne();
  options.screenshotFile = (dir_ / "shot.png").string();
  options.screenshotAtSeconds = 0.3;
  int writesHeard = 0;
  GameLoop loop(options, GameLoop::Handlers{[&] { ++writesHeard; }, {}});
  ASSERT_TRUE(loop.start());
  // Counted so that a run whose screenshot never comes fails at 2000 steps instead of looping
  // forever.
  int steps = 0;
  while (loop.step()) ASSERT_LT(++steps, 2000) << "the screenshot ends the run";
  EXPECT_GT(steps, 0);
  // Taken between the last step and finish, so writes announced during play can't satisfy the
  // later check.
  const int heardBeforeFinish = writesHeard;
  EXPECT_EQ(loop.finish(), 0);
  EXPECT_TRUE(std::filesystem::exists(options.screenshotFile));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "progress.store"));
  EXPECT_GT(writesHeard, heardBeforeFinish) << "the finish's save is announced, so a browser flushes it";
  EXPECT_EQ(Log::shared().countPrefix("first frame shown "), 1u);
  EXPECT_EQ(Log::shared().count("scene GamePlay started"), 1u);
}

TEST_F(GameLoopTest, AStartThatCannotFindItsAssetsFailsWithItsReason) {
  LaunchOptions options = levelOne();
  options.assetDir = (dir_ / "nowhere").string();
  GameLoop loop(options);
  EXPECT_FALSE(loop.start());
  EXPECT_EQ(Log::shared().countPrefix("no game assets in "), 1u);
}

}  // namespace
}  // namespace engine
