#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/ScratchFolder.h"
#include "tests/process/GameProcess.h"

// The game on a host that limits it: each run must play on, and say what it
// could not do.
namespace {

namespace fs = std::filesystem;
using process_test::GameProcess;
using testing::HasSubstr;

// The exit code with which a child says it could not set the host up.
constexpr int kCannotSetUp = 77;

void expectPlayedToTheEnd(GameProcess& game) {
  const int status = game.wait();
  ASSERT_TRUE(WIFEXITED(status)) << process_test::describeEnd(status) << "\n" << game.output();
  EXPECT_EQ(WEXITSTATUS(status), 0) << game.output();
  EXPECT_THAT(game.output(), HasSubstr("headless run ended after"));
}

// Files may not grow past 16 KiB (as `ulimit -f 16` sets it), less than the
// analytics database needs: the limit must cost its events only.
TEST(HostileHost, AFileSizeLimitCostsTheAnalyticsEventsNotTheGame) {
  const test_support::ScratchFolder scratch("file-size-limit");
  GameProcess game(process_test::headlessRun(scratch / "data", {"--level", "1", "--seconds", "20"}), [] {
    const rlimit limit{16 * 1024, 16 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kCannotSetUp);
  });
  expectPlayedToTheEnd(game);
  EXPECT_THAT(game.output(), HasSubstr("Analytics SDK: event store unavailable: "));
}

// The data folder lies on a file system mounted read-only (a bind mount of
// its own, in a mount namespace of the child's, so even root cannot write).
TEST(HostileHost, AReadOnlyDataFolderPlaysWithoutSaving) {
  const test_support::ScratchFolder scratch("read-only-data");
  const fs::path data = scratch / "data";
  fs::create_directories(data);
  GameProcess game(process_test::headlessRun(data, {"--seconds", "2"}), [data] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      ::_exit(kCannotSetUp);
  });
  const int status = game.wait();
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotSetUp) GTEST_SKIP() << "no mount namespace for a read-only folder here";
  expectPlayedToTheEnd(game);
  EXPECT_THAT(game.output(), HasSubstr("GameSession: cannot open " + (data / ".lock").string() +
                                       ": Read-only file system; this copy plays without saving progress"));
}

// The menu's scene file is gone from the assets: the loading scene has
// nowhere to go, and the run ends failed naming the file instead of waiting.
TEST(HostileHost, AMissingSceneEndsTheRunNamingItsFile) {
  const test_support::ScratchFolder scratch("missing-scene");
  const fs::path assets = scratch / "Assets";
  fs::copy(fs::path(PARKING_SOURCE_DIR) / "Assets", assets, fs::copy_options::recursive);
  fs::remove(assets / "Scenes" / "MainMenu.json");
  GameProcess game(process_test::headlessRun(scratch / "data", {"--seconds", "60"}, assets));
  const int status = game.wait();
  ASSERT_TRUE(WIFEXITED(status)) << process_test::describeEnd(status);
  EXPECT_EQ(WEXITSTATUS(status), 1) << game.output();
  EXPECT_THAT(game.output(), HasSubstr("the game cannot go on without scene 'MainMenu' (" +
                                       (assets / "Scenes" / "MainMenu.json").string() + ")"));
  EXPECT_THAT(game.output(), testing::Not(HasSubstr("headless run ended after 60.0 s")));
}

}  // namespace
