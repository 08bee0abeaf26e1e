#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"
#include "runtime/session/GameSession.h"
#include "tests/common/ScratchFolder.h"

namespace {

engine::LaunchOptions sampleRun(const std::filesystem::path& dataDir) {
  engine::LaunchOptions options;
  options.mode = engine::LaunchOptions::Mode::Headless;
  options.scene = "Sample";
  options.assetDir = std::string(PARKING_SOURCE_DIR) + "/Assets";
  options.dataDir = dataDir.string();
  options.offline = true;
  return options;
}

}  // namespace

// Two copies of the game on one data folder: the second says so and plays on
// without saving, so it can never write over what the first saves.
TEST(SessionDataFolder, ASecondCopyOnTheSameFolderPlaysWithoutSaving) {
  const test_support::ScratchFolder scratch("parking-two-copies");
  const std::filesystem::path dataDir = scratch / "data";
  engine::Log::shared().clear();
  {
    engine::GameSession first, second;
    std::string error;
    ASSERT_TRUE(first.start(sampleRun(dataDir), nullptr, error)) << error;
    ASSERT_TRUE(second.start(sampleRun(dataDir), nullptr, error)) << error;
    EXPECT_TRUE(engine::Log::shared().contains("GameSession: " + dataDir.string() +
                                               " is in use by another copy of the game; this copy plays without saving progress"));

    engine::WorldStore::of(first.world()).setInt("unlockedLevels", 9);
    first.finish();
    engine::WorldStore::of(second.world()).setInt("unlockedLevels", 1);
    second.finish();
  }
  EXPECT_EQ(engine::Store(dataDir / "progress.store").getInt("unlockedLevels"), 9);

  engine::GameSession later;
  std::string error;
  ASSERT_TRUE(later.start(sampleRun(dataDir), nullptr, error)) << error;
  EXPECT_FALSE(engine::WorldStore::of(later.world()).inMemoryOnly()) << "the folder is free once both copies ended";
}

// A folder the player may not write to plays on without saving, as a folder
// another copy holds does. Root writes into such a folder anyway; the game on
// a read-only file system, which stops root too, is run in tests/process.
TEST(SessionDataFolder, AFolderThatCannotBeWrittenPlaysWithoutSaving) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders anyway";
  const test_support::ScratchFolder scratch("parking-read-only");
  const std::filesystem::path dataDir = scratch / "data";
  std::filesystem::create_directories(dataDir);
  std::filesystem::permissions(dataDir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  engine::Log::shared().clear();
  {
    engine::GameSession session;
    std::string error;
    EXPECT_TRUE(session.start(sampleRun(dataDir), nullptr, error)) << error;
    EXPECT_TRUE(engine::Log::shared().contains("GameSession: cannot open " + (dataDir / ".lock").string() +
                                               ": Permission denied; this copy plays without saving progress"));
  }
  std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all);
}
