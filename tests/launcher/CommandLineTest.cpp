/*
 * Gives argument lists, without the program's name, to CommandLine::parse and checks what comes
 * back. On success the values are in the LaunchOptions passed in; on refusal parse returns false
 * and the error text says what is wrong. The first tests cover accepted input, including the
 * analytics and levels commands. A table of faulty argument lists follows, with the message
 * expected for each, and the help text is checked last.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "runtime/launcher/CommandLine.h"
#include "tests/common/ScratchFolder.h"

using engine::CommandLine;
using engine::LaunchOptions;

TEST(CommandLineTest, ReadsEveryOptionOfAHeadlessTestRun) {
  LaunchOptions o;
  std::string error;
  const test_support::ScratchFolder scratch("parking-command-line");
  const std::string script = (scratch / "script.txt").string();
  // --script is refused when its file is missing, so a real one has to exist before parse runs.
  // The temporary stream closes it at the end of this statement.
  std::ofstream(script) << "0 key down up\n";
  ASSERT_TRUE(CommandLine::parse({"--headless", "--scene", "GamePlay", "--level", "7", "--vehicle", "3", "--seconds",
                                  "12.5", "--data-dir", "d", "--log", "l.txt", "--offline", "--ad-fill", "0.25",
                                  "--script", script, "--size", "1600x900", "--render-scale", "0.5", "--record",
                                  "drive.txt", "--until-level-end"},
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
  EXPECT_EQ(o.scriptFile, script);
  EXPECT_DOUBLE_EQ(*o.renderScale, 0.5);
  EXPECT_EQ(o.recordFile, "drive.txt");
  EXPECT_TRUE(o.untilLevelEnd);
  std::filesystem::remove(script);
}

// Unset means nothing was chosen on the command line, which a default preset could not tell apart
// from a choice. The same options object is parsed into again, so a later value has to replace the
// earlier one.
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
  // The two leading words pick the command and its own options follow; no scene or level is
  // needed.
  ASSERT_TRUE(CommandLine::parse({"analytics", "report", "--db", "a.db", "--svg", "report.svg"}, o, error)) << error;
  EXPECT_EQ(o.mode, LaunchOptions::Mode::AnalyticsReport);
  EXPECT_EQ(o.analyticsDb, "a.db");
  EXPECT_EQ(o.reportSvg, "report.svg");
}

TEST(CommandLineTest, LevelsReportIsItsOwnCommand) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({"levels", "report", "--markdown", "levels.md", "--plot", "levels.png", "--check"}, o, error)) << error;
  EXPECT_EQ(o.mode, LaunchOptions::Mode::LevelsReport);
  EXPECT_EQ(o.levelReport.markdownFile, "levels.md");
  EXPECT_EQ(o.levelReport.plotFile, "levels.png");
  EXPECT_TRUE(o.levelReport.check);
  // An unknown word after `levels` is refused, and the message shows the command that does exist.
  EXPECT_FALSE(CommandLine::parse({"levels", "list"}, o, error));
  EXPECT_NE(error.find("parking levels report"), std::string::npos) << error;

  // Fresh options, because `o` still holds the mode and files of the earlier parse.
  LaunchOptions help;
  // Asking for help counts as success: parse returns true and the text comes back in helpText.
  ASSERT_TRUE(CommandLine::parse({"levels", "report", "--help"}, help, error)) << error;
  EXPECT_EQ(help.mode, LaunchOptions::Mode::Help);
  EXPECT_NE(help.helpText.find("--markdown"), std::string::npos) << "the command's own options: " << help.helpText;
}

TEST(CommandLineTest, LogLevelSetsTheLeastLevelOfTheOutput) {
  LaunchOptions o;
  std::string error;
  // The default is checked first, before an option can overwrite it in the same object.
  ASSERT_TRUE(CommandLine::parse({}, o, error));
  EXPECT_EQ(o.logLevel, engine::LogLevel::Info);
  ASSERT_TRUE(CommandLine::parse({"--log-level", "warning"}, o, error)) << error;
  EXPECT_EQ(o.logLevel, engine::LogLevel::Warning);
  ASSERT_TRUE(CommandLine::parse({"--log-level", "error"}, o, error)) << error;
  EXPECT_EQ(o.logLevel, engine::LogLevel::Error);
}

struct BadArgs {
  std::string name;
  std::vector<std::string> args;
  std::string error;  // the whole message, or the part that names what is wrong
};

// GoogleTest calls this to show the case in its output; without it the struct would appear as raw
// bytes.
void PrintTo(const BadArgs& c, std::ostream* out) { *out << c.name; }

class CommandLineErrorTest : public ::testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineErrorTest, IsRefusedNamingTheOption) {
  LaunchOptions o;
  std::string error;
  EXPECT_FALSE(CommandLine::parse(GetParam().args, o, error));
  // A substring is enough, so a case can give just the part that matters, as LevelTooBigForAnInt
  // does with the option's name.
  EXPECT_THAT(error, testing::HasSubstr(GetParam().error));
}

// A folder that exists, for the options that want a file; kFile is the reverse, for --data-dir,
// which wants a folder.
const std::string kFolder = std::filesystem::temp_directory_path().string();
const std::string kFile = std::string(PARKING_SOURCE_DIR) + "/CMakeLists.txt";

// Some range cases sit just outside the limits, such as levels 0 and 61 against 1 to 60. 1e308 is
// a valid double, so only the range stops it, while 99999999999 does not fit a 32-bit int at all.
// NaN compares false with every bound, so a test for below or above would let it through; it gets
// its own message. VehicleWithoutLevel and HeadlessScreenshot are about combinations: the values
// are fine, but --vehicle needs --level and --screenshot cannot go with --headless.
INSTANTIATE_TEST_SUITE_P(
    Faults, CommandLineErrorTest,
    ::testing::Values(
        BadArgs{"UnknownOption", {"--nope"}, "not expected: --nope"},
        BadArgs{"MissingValue", {"--scene"}, "--scene: 1 required NAME missing"},
        BadArgs{"NotANumber", {"--seconds", "ten"}, "--seconds: Value ten"},
        BadArgs{"EndlessRun", {"--seconds", "1e308"}, "--seconds: Value 1e308 not in range"},
        BadArgs{"EndlessFrames", {"--frame-seconds", "1e-9"}, "--frame-seconds: Value 1e-9 not in range"},
        BadArgs{"FillOverOne", {"--ad-fill", "1.5"}, "--ad-fill: Value 1.5 not in range"},
        BadArgs{"RenderScaleTooSmall", {"--render-scale", "0.1"}, "--render-scale: Value 0.1 not in range"},
        BadArgs{"RenderScaleOverOne", {"--render-scale", "2"}, "--render-scale: Value 2 not in range"},
        BadArgs{"LevelPastTheLast", {"--level", "61"}, "--level: Value 61 not in range 1 to 60"},
        BadArgs{"LevelZero", {"--level", "0"}, "--level: Value 0 not in range 1 to 60"},
        BadArgs{"LevelTooBigForAnInt", {"--level", "99999999999"}, "--level"},
        BadArgs{"VehicleZero", {"--level", "1", "--vehicle", "0"}, "--vehicle"},
        BadArgs{"VehiclePastTheLast", {"--level", "1", "--vehicle", "99"}, "--vehicle: Value 99 not in range 1 to 7"},
        BadArgs{"SecondsNotANumber", {"--seconds", "nan"}, "--seconds: Value nan is not a number"},
        BadArgs{"FrameSecondsNotANumber", {"--frame-seconds", "NaN"}, "--frame-seconds: Value NaN is not a number"},
        BadArgs{"ScreenshotTimeNotANumber", {"--at", "nan"}, "--at: Value nan is not a number"},
        BadArgs{"FillNotANumber", {"--ad-fill", "-nan"}, "--ad-fill: Value -nan is not a number"},
        BadArgs{"DataDirIsAFile", {"--data-dir", kFile}, "--data-dir: '" + kFile + "' is a file, not a folder"},
        BadArgs{"TinyWindow", {"--size", "10x10"}, "--size: 10x10 is outside 320x200 to 8192x8192"},
        BadArgs{"SizeNotWxH", {"--size", "12x"}, "--size: expected WxH in pixels, not '12x'"},
        BadArgs{"ScriptIsAFolder", {"--script", kFolder}, "--script: File is actually a directory"},
        BadArgs{"ScriptMissing", {"--script", kFolder + "/no-such-script.txt"}, "--script: File does not exist"},
        BadArgs{"ScreenshotIsAFolder", {"--screenshot", kFolder}, "is a folder, not a file"},
        BadArgs{"LogIsAFolder", {"--log", kFolder}, "is a folder, not a file"},
        BadArgs{"RecordIsAFolder", {"--record", kFolder}, "is a folder, not a file"},
        BadArgs{"UnknownLogLevel", {"--log-level", "verbose"}, "--log-level: verbose not in {info,warning,error}"},
        BadArgs{"SvgIsAFolder", {"analytics", "report", "--svg", kFolder}, "is a folder, not a file"},
        BadArgs{"UnknownQuality", {"--quality", "ultra"}, "--quality: 'ultra' is not low, medium or high"},
        BadArgs{"UnknownGlApi", {"--gl", "vulkan"}, "--gl: vulkan not in {core,es}"},
        BadArgs{"QualityNotInLowerCase", {"--quality", "High"}, "--quality: 'High' is not low, medium or high"},
        BadArgs{"VehicleWithoutLevel", {"--vehicle", "2"}, "--vehicle goes with --level"},
        BadArgs{"HeadlessScreenshot", {"--headless", "--screenshot", "a.png"}, "--screenshot needs the window (leave out --headless)"},
        BadArgs{"UnknownAnalyticsCommand", {"analytics", "show"}, "unknown analytics command (use: parking analytics report --db FILE)"}),
    [](const testing::TestParamInfo<BadArgs>& info) { return info.param.name; });

TEST(CommandLineTest, HelpListsEveryOptionWithItsBounds) {
  const std::string help = CommandLine::help();
  // Each name is looked for separately and a failure does not end the loop, so one run reports all
  // the options that are absent.
  for (const char* option : {"--headless", "--scene", "--seconds", "--frame-seconds", "--level", "--vehicle", "--script",
                             "--screenshot", "--at", "--data-dir", "--assets", "--settings", "--offline", "--ad-fill",
                             "--log", "--size", "--fullscreen", "--quality", "--render-scale", "--record", "--until-level-end", "--gl", "analytics"})
    EXPECT_THAT(help, testing::HasSubstr(option));
  // The level bounds appear in the help as well, the same 1 to 60 that the fault cases run into.
  EXPECT_THAT(help, testing::HasSubstr("[1 - 60]"));
}
