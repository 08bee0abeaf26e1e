#include <gtest/gtest.h>

#include "runtime/launcher/CommandLine.h"
#include "tests/common/TestCaseNames.h"

using engine::CommandLine;
using engine::LaunchOptions;

TEST(CommandLineTest, ReadsEveryOptionOfAHeadlessTestRun) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({"--headless", "--scene", "GamePlay", "--level", "7", "--vehicle", "3", "--seconds",
                                  "12.5", "--data-dir", "d", "--log", "l.txt", "--offline", "--ad-fill", "0.25",
                                  "--script", "s.txt", "--size", "1600x900", "--render-scale", "0.5"},
                                 o, error))
      << error;
  EXPECT_EQ(o.mode, LaunchOptions::Mode::Headless);
  EXPECT_EQ(o.scene, "GamePlay");
  EXPECT_EQ(o.level, 7);
  EXPECT_EQ(o.vehicle, 3);
  EXPECT_DOUBLE_EQ(o.seconds, 12.5);
  EXPECT_TRUE(o.offline);
  EXPECT_DOUBLE_EQ(*o.adFill, 0.25);
  EXPECT_EQ(o.windowWidth, 1600);
  EXPECT_EQ(o.windowHeight, 900);
  EXPECT_DOUBLE_EQ(o.renderScale, 0.5);
}

TEST(CommandLineTest, QualityNamesAPresetAndIsLeftUnsetWithoutIt) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({}, o, error));
  EXPECT_FALSE(o.quality.has_value());
  ASSERT_TRUE(CommandLine::parse({"--quality", "high"}, o, error)) << error;
  EXPECT_EQ(o.quality, engine::GraphicsQuality::High);
  ASSERT_TRUE(CommandLine::parse({"--quality", "low"}, o, error)) << error;
  EXPECT_EQ(o.quality, engine::GraphicsQuality::Low);
}

TEST(CommandLineTest, AnalyticsReportIsItsOwnCommand) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({"analytics", "report", "--db", "a.db"}, o, error));
  EXPECT_EQ(o.mode, LaunchOptions::Mode::AnalyticsReport);
  EXPECT_EQ(o.analyticsDb, "a.db");
}

struct BadArgs {
  std::vector<std::string> args;
  std::string error;
};

void PrintTo(const BadArgs& c, std::ostream* out) {
  for (const std::string& arg : c.args) *out << arg << ' ';
}

std::string nameOf(const ::testing::TestParamInfo<BadArgs>& info) {
  std::string args;
  for (const std::string& arg : info.param.args) args += arg + ' ';
  return test_names::fromText(args);
}

class CommandLineErrorTest : public ::testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineErrorTest, NamesTheOption) {
  LaunchOptions o;
  std::string error;
  EXPECT_FALSE(CommandLine::parse(GetParam().args, o, error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CommandLineErrorTest,
    ::testing::Values(BadArgs{{"--nope"}, "unknown option '--nope' (see --help)"},
                      BadArgs{{"--scene"}, "option '--scene' needs a value"},
                      BadArgs{{"--seconds", "ten"}, "bad value 'ten' for --seconds"},
                      BadArgs{{"--ad-fill", "1.5"}, "bad value '1.5' for --ad-fill"},
                      BadArgs{{"--level", "61"}, "--level must be from 1 to 60"},
                      BadArgs{{"--level", "0"}, "--level must be from 1 to 60"},
                      BadArgs{{"--size", "10x10"}, "bad value '10x10' for --size"},
                      BadArgs{{"--render-scale", "0.1"}, "bad value '0.1' for --render-scale"},
                      BadArgs{{"--render-scale", "2"}, "bad value '2' for --render-scale"},
                      BadArgs{{"--vehicle", "2"}, "--vehicle goes with --level"},
                      BadArgs{{"--quality", "ultra"}, "bad value 'ultra' for --quality"},
                      BadArgs{{"--quality", "High"}, "bad value 'High' for --quality"},
                      BadArgs{{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window (leave out --headless)"},
                      BadArgs{{"analytics", "show"}, "unknown analytics command (use: parking analytics report --db FILE)"}),
    nameOf);
