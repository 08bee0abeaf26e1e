/*
 * Checks that asking the game or one of its commands for help, or the game for its version, is a
 * successful parse that ends in Mode::Help. The text is in helpText; when that is empty, the
 * general CommandLine::help() stands in for it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/launcher/CommandLine.h"

using engine::CommandLine;
using engine::LaunchOptions;

// Every command answers --help with its own text (and status 0); --version
// answers with the game's version.
TEST(HelpAndVersionTest, EveryCommandAnswersHelpWithItsOwnText) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  // The expected word belongs to the level of help asked for: `analytics` names its `report`
  // command, and `analytics report` names its own --svg option.
  for (const Case& c : {Case{{"--help"}, "--headless"}, Case{{"-h"}, "--headless"}, Case{{"analytics", "--help"}, "report"},
                        Case{{"analytics", "-h"}, "report"}, Case{{"analytics", "report", "--help"}, "--svg"},
                        Case{{"levels", "--help"}, "report"}, Case{{"levels", "report", "--help"}, "--markdown"}}) {
    LaunchOptions o;
    std::string error;
    const std::string asked = testing::PrintToString(c.args);
    ASSERT_TRUE(CommandLine::parse(c.args, o, error)) << asked << ": " << error;
    EXPECT_EQ(o.mode, LaunchOptions::Mode::Help) << asked;
    const std::string text = o.helpText.empty() ? CommandLine::help() : o.helpText;
    EXPECT_THAT(text, testing::HasSubstr(c.expected)) << asked;
  }
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({"analytics", "--help"}, o, error));
  EXPECT_THAT(o.helpText, testing::Not(testing::HasSubstr("--fullscreen"))) << "the analytics command's text, not the game's";
}

TEST(HelpAndVersionTest, VersionIsOneLineNamingTheGame) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({"--version"}, o, error)) << error;
  EXPECT_EQ(o.mode, LaunchOptions::Mode::Help);
  // The pattern has to match the whole string, so a second line or a missing final newline fails.
  EXPECT_THAT(o.helpText, testing::MatchesRegex("parking [0-9]+\\.[0-9]+\\.[0-9]+\n"));
  EXPECT_THAT(CommandLine::help(), testing::HasSubstr("--version"));
}
