/*
 * Starts the real game, waits for a line that shows it is under way, sends it a stop signal and
 * checks what it leaves behind: exit code, closing output and recorded drive, and for headless
 * runs the saved progress too. The headless test runs once for each signal listed at the end, the
 * windowed one with SIGTERM alone. Results are checked after `wait()`, when the process has ended
 * and its output is complete.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/ScratchFolder.h"
#include "tests/process/GameProcess.h"

namespace {

using namespace std::chrono_literals;
using process_test::GameProcess;
using testing::HasSubstr;

// A file that cannot be opened reads as an empty string, so a missing recording fails the caller's
// text check.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct StopSignal {
  const char* name;
  int number;
  // gtest finds this by argument-dependent lookup and prints the name instead of the struct's raw
  // bytes.
  friend void PrintTo(const StopSignal& s, std::ostream* out) { *out << s.name; }
};

class StopSignalTest : public testing::TestWithParam<StopSignal> {};

// A run stopped from outside ends as a finished one does: the progress
// saved, the recording written, the closing line logged, and an exit code
// that tells the signal.
TEST_P(StopSignalTest, EndsTheRunThroughItsNormalFinish) {
  const test_support::ScratchFolder scratch("stop-signal");
  const std::filesystem::path drive = scratch / "drive.txt";
  // 86400 seconds are a whole day, so the run cannot reach its own end before the signal comes.
  GameProcess game(process_test::headlessRun(scratch / "data", {"--level", "1", "--seconds", "86400", "--record", drive.string()}));
  ASSERT_TRUE(game.waitForOutput("GameSession: assets from", 60s)) << game.output();
  std::this_thread::sleep_for(500ms);  // well into the frames
  game.signal(GetParam().number);
  const int status = game.wait();
  // A process that dies of the signal's default action is not WIFEXITED; this holds only if the
  // game caught the signal and exited itself.
  ASSERT_TRUE(WIFEXITED(status)) << process_test::describeEnd(status) << "\n" << game.output();
  // The shell's convention: SIGINT (2) gives 130, SIGTERM (15) 143 and SIGHUP (1) 129.
  EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam().number);
  const std::string output = game.output();
  EXPECT_THAT(output, HasSubstr("stopped by signal " + std::to_string(GetParam().number) + " after "));
  EXPECT_THAT(output, HasSubstr("headless run ended after"));
  EXPECT_THAT(readFile(drive), HasSubstr("input recorded by the game"));
  EXPECT_TRUE(std::filesystem::exists(scratch / "data" / "progress.store"));
}

// The window ends the same way (the desktop's session ending sends SIGTERM
// or SIGHUP to the game).
TEST(StopSignal, EndsAWindowedRunThroughItsNormalFinishToo) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open the window on";
  const test_support::ScratchFolder scratch("stop-signal-window");
  const std::filesystem::path drive = scratch / "drive.txt";
  GameProcess game(process_test::windowedRun(scratch / "data", {"--level", "1", "--record", drive.string()}));
  ASSERT_TRUE(game.waitForOutput("first frame shown", 60s)) << game.output();
  game.signal(SIGTERM);
  const int status = game.wait();
  ASSERT_TRUE(WIFEXITED(status)) << process_test::describeEnd(status) << "\n" << game.output();
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << game.output();
  EXPECT_THAT(game.output(), HasSubstr("stopped by signal " + std::to_string(SIGTERM) + " after "));
  EXPECT_THAT(readFile(drive), HasSubstr("input recorded by the game"));
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         testing::Values(StopSignal{"Interrupt", SIGINT}, StopSignal{"Terminate", SIGTERM},
                                         StopSignal{"HangUp", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
