/*
 * Checks that a folder lock keeps other processes out and that saves made under it are not lost.
 * The rivals are real child processes made with fork(); a child has its own copy of the memory, so
 * it reports back through a pipe or its exit code. The last test needs no child: it checks a store
 * that is told to leave its file alone.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/store/FolderLock.h"
#include "platform/store/Store.h"
#include "tests/platform_store/StoreFixture.h"

namespace {

// Runs `body` in a child process and returns its pid; the child exits with
// the body's result.
template <class Body>
pid_t inChild(Body body) {
  const pid_t pid = ::fork();
  // _exit ends the child at once, so it neither runs on into the remaining tests nor runs the exit
  // handlers it inherited.
  if (pid == 0) ::_exit(body());
  return pid;
}

int exitCodeOf(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  // -1 stands for a child that did not exit by itself, such as one killed by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

class FolderLockTest : public StoreFixture {};

TEST_F(FolderLockTest, AFolderHeldByAnotherProcessIsRefusedUntilThatProcessDiesHoweverItDies) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = inChild([&] {
    std::string error;
    auto lock = engine::FolderLock::tryTake(dir(), error);
    const char byte = lock ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
    ::pause();  // holds the lock until killed
    return 0;
  });
  char byte = 0;
  // Blocks until the child has tried for the lock, so the attempt below cannot come first.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');

  std::string error;
  // Starts with the other reason, so the check below passes only if tryTake sets it.
  engine::FolderLock::Refusal why = engine::FolderLock::Refusal::Failed;
  EXPECT_FALSE(engine::FolderLock::tryTake(dir(), error, &why));
  EXPECT_EQ(why, engine::FolderLock::Refusal::HeldElsewhere);
  EXPECT_NE(error.find("in use by another copy of the game"), std::string::npos) << error;

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(engine::FolderLock::tryTake(dir(), error)) << error;
  ::close(ready[0]);
  ::close(ready[1]);
}

// Copies of the game that each save only while they hold the folder never
// lose an update of another and never leave the store empty.
TEST_F(FolderLockTest, CopiesRacingOnOneFolderKeepEveryUpdateTheyMade) {
  constexpr int kCopies = 3;
  // The count comes back as an exit code, which holds 0 to 255, and 255 means a failed save, so
  // this must stay below 255.
  constexpr int kRounds = 150;
  const std::filesystem::path storeFile = dir() / "progress.store";
  pid_t copies[kCopies];
  for (pid_t& copy : copies) {
    copy = inChild([&] {
      int kept = 0;
      for (int round = 0; round < kRounds; ++round) {
        std::string error;
        auto lock = engine::FolderLock::tryTake(dir(), error);
        // A refused round is skipped, not retried, so the total differs from run to run and is
        // summed from the children.
        if (!lock) continue;
        // Loaded only once the lock is held: a store read earlier could miss another copy's update
        // and overwrite it.
        engine::Store store(storeFile);
        store.setInt("updates", store.getInt("updates") + 1);
        if (!store.save()) return 255;
        ++kept;
      }
      return kept;
    });
  }
  int kept = 0;
  for (pid_t copy : copies) {
    const int code = exitCodeOf(copy);
    ASSERT_GE(code, 0);
    ASSERT_NE(code, 255) << "a save failed";
    kept += code;
  }
  ASSERT_GT(kept, 0);
  EXPECT_EQ(engine::Store(storeFile).getInt("updates"), kept);
  EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(FolderLockTest, AStoreKeptInMemoryOnlyNeverWritesItsFile) {
  const std::filesystem::path storeFile = dir() / "progress.store";
  {
    engine::Store first(storeFile);
    first.setInt("unlockedLevels", 7);
    ASSERT_TRUE(first.save());
  }
  engine::Store second(storeFile);
  second.keepInMemoryOnly();
  second.setInt("unlockedLevels", 2);
  // The refused save leaves both sides as they were: 2 in memory, 7 in the file.
  EXPECT_FALSE(second.save());
  EXPECT_EQ(second.getInt("unlockedLevels"), 2);
  EXPECT_EQ(engine::Store(storeFile).getInt("unlockedLevels"), 7);
}
