/*
 * Checks what a log keeps in memory, what it counts and what it echoes to streams. Memory is a
 * window over the latest lines, while the counters and the echo also cover lines that have left
 * it. The output level filters the streams alone, so lines() and contains() still see what was not
 * echoed.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/log/Log.h"

namespace {

TEST(LogTest, KeepsOnlyTheLatestLinesButEchoesAndCountsEveryOne) {
  engine::Log log;
  std::ostringstream echo;
  log.setEcho(&echo);
  // Room for 3 of the 5 lines: first and second drop out, so 2 are dropped and third is now the
  // oldest.
  log.setKeptLines(3);
  log.error("first");
  log.info("second");
  log.error("third");
  log.info("fourth");
  log.info("fifth");

  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.front().text, "third");
  EXPECT_EQ(lines.back().text, "fifth");
  EXPECT_FALSE(log.contains("first"));
  EXPECT_EQ(log.droppedLines(), 2u);
  // A dropped error still counts: a run that failed early does not look clean.
  EXPECT_EQ(log.errorCount(), 2u);
  EXPECT_EQ(echo.str(), "ERROR: first\nsecond\nERROR: third\nfourth\nfifth\n");

  log.clear();
  EXPECT_EQ(log.errorCount(), 0u);
  EXPECT_EQ(log.droppedLines(), 0u);
}

TEST(LogTest, AnErrorsOnlyOutputLevelFiltersTheEchoButNotWhatTheGameReadsBack) {
  engine::Log log;
  std::ostringstream echo;
  log.setEcho(&echo);
  log.setOutputLevel(engine::LogLevel::Error);
  log.info("Level Complete");
  log.error("Store: cannot save");
  EXPECT_EQ(echo.str(), "ERROR: Store: cannot save\n");
  EXPECT_TRUE(log.contains("Level Complete"));
}

TEST(LogTest, WarningsAndErrorsGoToTheProblemEchoAndTheOutputLevelFiltersEach) {
  // The text expected on the ordinary stream and on the problem stream at one output level.
  struct Case {
    engine::LogLevel outputLevel;
    const char* lines;
    const char* problems;
  };
  for (const Case& c : {Case{engine::LogLevel::Info, "Level Complete\n", "WARNING: setting reset\nERROR: cannot save\n"},
                        Case{engine::LogLevel::Warning, "", "WARNING: setting reset\nERROR: cannot save\n"},
                        Case{engine::LogLevel::Error, "", "ERROR: cannot save\n"}}) {
    engine::Log log;
    std::ostringstream lines;
    std::ostringstream problems;
    // With a second stream set, warnings and errors go there instead of to the first one, not to
    // both.
    log.setEcho(&lines, &problems);
    log.setOutputLevel(c.outputLevel);
    log.info("Level Complete");
    log.warning("setting reset");
    log.error("cannot save");
    EXPECT_EQ(lines.str(), c.lines);
    EXPECT_EQ(problems.str(), c.problems);
    EXPECT_EQ(log.warningCount(), 1u);
    EXPECT_EQ(log.errorCount(), 1u);
    EXPECT_EQ(log.lines().size(), 3u) << "memory keeps every level";
  }
  // Without a problem echo every line goes to the one echo, in order.
  engine::Log log;
  std::ostringstream echo;
  log.setEcho(&echo);
  log.info("a");
  log.warning("b");
  log.error("c");
  EXPECT_EQ(echo.str(), "a\nWARNING: b\nERROR: c\n");
}

TEST(LogTest, ARunLongerThanTheBoundKeepsMemoryBounded) {
  engine::Log log;
  // Numbering starts at 0, so the last line is the default bound + 499.
  for (std::size_t i = 0; i < engine::Log::kDefaultKeptLines + 500; ++i) log.info("frame " + std::to_string(i));
  EXPECT_EQ(log.lines().size(), engine::Log::kDefaultKeptLines);
  EXPECT_TRUE(log.contains("frame " + std::to_string(engine::Log::kDefaultKeptLines + 499)));
  // Shrinking the bound drops the oldest at once.
  log.setKeptLines(10);
  EXPECT_EQ(log.lines().size(), 10u);
  // The last 10 of the numbers ending at the bound + 499 begin at the bound + 490.
  EXPECT_EQ(log.lines().front().text, "frame " + std::to_string(engine::Log::kDefaultKeptLines + 490));
}

}  // namespace
