/*
 * Turns the arguments after the program's name into LaunchOptions, or into an error text. A Parser
 * registers the options with CLI11, each bound to a field of the LaunchOptions or to a member of
 * the Parser, so single values are checked and stored while CLI11 parses. CommandLine::parse then
 * settles the mode, converts the values kept in the Parser and refuses combinations that no single
 * option can judge. A parse that fails may leave the options partly filled, so they count only
 * after it returns true.
 */
#include "runtime/launcher/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/state/GameConstants.h"

namespace engine {

namespace {

// A headless run longer than a day is a mistake, not a test.
constexpr double kLongestRunSeconds = 24.0 * 60.0 * 60.0;
// Shorter frames than this would take hours to play a minute.
constexpr double kShortestFrameSeconds = 0.001;
// Limits for --size. The smallest window has its own width and height, while one number caps both
// sides, so 320x200 and 8192x8192 are both still accepted.
constexpr int kSmallestWindowWidth = 320, kSmallestWindowHeight = 200, kLargestWindowSide = 8192;

const char* kWindowHelp = R"(
In the window: arrows or WASD drive, space brakes, Escape is the back key;
the mouse stands in for touch on the on-screen buttons and the steering
wheel; a gamepad drives with its left stick and triggers, B is the back key;
C (or the pad's Y) switches the camera between the chase view and a view
from above; in the menus the arrows, the d-pad or the stick move the focus
and Enter, Space or A press; F11 toggles full screen.
)";

// A file the game writes: anything but an existing folder.
const CLI::Validator kWritableFile(
    [](const std::string& path) {
      return std::filesystem::is_directory(path) ? "'" + path + "' is a folder, not a file" : std::string();
    },
    "FILE");

// A folder the game keeps its data in: anything but an existing plain file.
const CLI::Validator kDataFolder(
    [](const std::string& path) {
      // With an error code the file system calls report trouble instead of throwing. A path that
      // is missing or cannot be looked at passes here, so a data folder need not exist yet; only
      // something known to exist and not be a folder is refused.
      std::error_code ec;
      return std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec)
                 ? "'" + path + "' is a file, not a folder"
                 : std::string();
    },
    "DIR");

// A number from `low` to `high`. Unlike CLI::Range it refuses NaN, which
// passes every comparison and would reach the frame count as no number at all.
CLI::Validator finiteRange(double low, double high) {
  // Built once and captured by value, since the validator is called long after this function has
  // returned.
  CLI::Range range(low, high);
  return CLI::Validator(
      [range](std::string& text) {
        // Only text that reads as NaN is answered here. Text that is no number at all fails the
        // cast and goes on to the range check, which refuses it along with numbers outside the
        // limits.
        double value = 0.0;
        if (CLI::detail::lexical_cast(text, value) && std::isnan(value)) return "Value " + text + " is not a number";
        return range(text);
      },
      range.get_description());
}

// "WxH" in pixels, each side within what a window can be.
std::string readWindowSize(const std::string& text, LaunchOptions& o) {
  // For "1280x720" the x is at 4: the first stoi must use 4 characters and the second 8 - 4 - 1 =
  // 3. stoi stops quietly at the first character it can't read, so without these counts "12a0x720"
  // would pass as a width of 12.
  const auto x = text.find('x');
  try {
    std::size_t used = 0;
    // The throws here only lead to the catch below, which gives the same message for a missing x,
    // stray characters, an empty side and a number too large for an int.
    if (x == std::string::npos) throw std::invalid_argument(text);
    o.windowWidth = std::stoi(text.substr(0, x), &used);
    if (used != x) throw std::invalid_argument(text);
    o.windowHeight = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1) throw std::invalid_argument(text);
  } catch (const std::exception&) {
    return "--size: expected WxH in pixels, not '" + text + "'";
  }
  // Negative numbers get through stoi and are caught here: -5x720 is below the smallest width.
  // 8193x720 fails on its larger side.
  if (o.windowWidth < kSmallestWindowWidth || o.windowHeight < kSmallestWindowHeight ||
      std::max(o.windowWidth, o.windowHeight) > kLargestWindowSide)
    return "--size: " + text + " is outside " + std::to_string(kSmallestWindowWidth) + "x" +
           std::to_string(kSmallestWindowHeight) + " to " + std::to_string(kLargestWindowSide) + "x" +
           std::to_string(kLargestWindowSide);
  return {};
}

// Every option of the game and of its analytics report, writing into `o`.
struct Parser {
  // CLI11 keeps references to the fields of `o` and to this object's own members, and writes
  // through them during the parse. So `o` must outlive the parser, and the parser must stay where
  // it was built.
  explicit Parser(LaunchOptions& o) : app("Plays the car-parking game in a window (the default) or headless.", "parking") {
    app.set_help_flag("-h,--help", "this text");
    app.set_version_flag("--version", std::string("parking ") + PARKING_VERSION, "print the game's version");
    app.footer(kWindowHelp);
    app.add_flag("--headless", headless, "run without a window, with a fixed frame time");
    app.add_option("--scene", o.scene, "start in this scene instead of the loading scene")->type_name("NAME");
    app.add_option("--seconds", o.seconds, "headless: stop after this many seconds (default 10)")
        ->check(finiteRange(0.0, kLongestRunSeconds));
    app.add_option("--frame-seconds", o.frameSeconds,
                   "length of one frame headless, and of one simulation frame with --script or --record (default 1/60)")
        ->check(finiteRange(kShortestFrameSeconds, 1.0));
    app.add_flag("--until-level-end", o.untilLevelEnd, "headless: stop as soon as the level completes or fails (at most --seconds)");
    app.add_option("--level", o.level, "play this level in the GamePlay scene (test mode)")
        ->check(CLI::Range(1, LevelManager::kLevelCount));
    // The option is kept because parse must know whether --vehicle was given at all, whatever its
    // value, to insist on --level beside it.
    vehicle = app.add_option("--vehicle", o.vehicle, "with --level: play with this vehicle (test mode)")
                  ->check(CLI::Range(1, GameConstants::kVehicleCount));
    app.add_option("--script", o.scriptFile, "feed timed input from FILE (keys, pointer, buttons)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    app.add_option("--record", o.recordFile, "write what is pressed to FILE as an input script for --script (written at the end)")
        ->type_name("FILE")
        ->check(kWritableFile);
    screenshot = app.add_option("--screenshot", o.screenshotFile, "window: write a PNG of the screen to FILE ...")
                     ->type_name("FILE")
        ->check(kWritableFile);
    app.add_option("--at", o.screenshotAtSeconds, "... after this many seconds (default 1), then quit")
        ->check(finiteRange(0.0, kLongestRunSeconds));
    app.add_option("--data-dir", o.dataDir, "where progress, the ghosts of the best drives and analytics are stored (default: ~/.local/share/parking)")
        ->type_name("DIR")
        ->check(kDataFolder);
    app.add_option("--assets", o.assetDir, "the game's Assets folder (default: the installed one)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--settings", o.settingsFile, "advertising and analytics settings (default: Assets/Settings/sdk.json)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    app.add_flag("--offline", o.offline, "start with no internet connection");
    app.add_option("--ad-fill", o.adFill, "fill rate of every ad format, 0 to 1")->check(finiteRange(0.0, 1.0));
    app.add_option("--log", o.logFile, "append the log to FILE (default: a file of its own per run in ~/.local/state/parking/logs, the last five kept)")
        ->type_name("FILE")
        ->check(kWritableFile);
    // The level stays text here, limited to these three words, and parse turns it into a LogLevel.
    // A word added to this list needs a branch there too, or it ends up as Info.
    app.add_option("--log-level", logLevel, "what the console and the log file get: info (every line, the default), warning (warnings and errors) or error")
        ->type_name("LEVEL")
        ->check(CLI::IsMember({"info", "warning", "error"}));
    app.add_option("--size", size, "window size in pixels, headless: the screen's (default 1280x720)")->type_name("WxH");
    // The same lookup serves as the check here and as the conversion in parse, so a name that
    // passes the check also has a quality to convert to.
    app.add_option("--quality", quality, "graphics for this run: low, medium or high (default: the stored setting, else medium)")
        ->type_name("Q")
        ->check(CLI::Validator(
            [](const std::string& name) {
              return graphicsQualityNamed(name) ? std::string() : "'" + name + "' is not low, medium or high";
            },
            "low|medium|high"));
    app.add_option("--render-scale", o.renderScale,
                   "window: draw the 3D view with this fraction of the window's pixels, fixed (default: as the frame rate target allows, between 0.5 and 1); the UI stays sharp")
        ->check(finiteRange(0.25, 1.0));
    app.add_flag("--fullscreen", o.fullscreen, "start full screen (F11 toggles)");
    app.add_option("--gl", glApi, "window: draw with OpenGL 3.3 core (core, the default) or OpenGL ES 3.0 (es, the web build's API)")
        ->type_name("API")
        ->check(CLI::IsMember({"core", "es"}));
    analytics = app.add_subcommand("analytics", "the analytics events stored on this machine");
    // The command does nothing by itself: CLI11 demands exactly one subcommand after it.
    analytics->require_subcommand(1);
    report = analytics->add_subcommand("report", "print the events, the funnel and the ad revenue");
    report->add_option("--db", o.analyticsDb, "the analytics database (default: in the data folder)")
        ->type_name("FILE")
        ->check(kWritableFile);
    report->add_option("--svg", o.reportSvg, "also draw the report as a picture into FILE (SVG)")
        ->type_name("FILE")
        ->check(kWritableFile);
    // --data-dir may follow the report command too.
    report->fallthrough();
    analytics->fallthrough();
    addLevelsReport(o.levelReport);
  }

  // Adds "levels report", built like the analytics command but filling the request nested in the
  // launch options. main adds the asset folder to that request before running it.
  void addLevelsReport(LevelReport::Request& r) {
    levels = app.add_subcommand("levels", "the game's levels, measured");
    levels->require_subcommand(1);
    levelsReport = levels->add_subcommand("report", "measure every level: clearance round the spot, route, time, difficulty score");
    levelsReport->add_option("--markdown", r.markdownFile, "write the table to FILE (Markdown)")->type_name("FILE")->check(kWritableFile);
    levelsReport->add_option("--plot", r.plotFile, "draw the score and clearance per level into FILE (PNG)")->type_name("FILE")->check(kWritableFile);
    levelsReport->add_flag("--check", r.check, "exit with status 1 when the curve breaks or props start inside each other");
    levelsReport->add_option("--routes", r.routesFile, "the levels' routes (default: tests/e2e/LevelRoutes.json beside Assets)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    levelsReport->add_option("--drives", r.drivesFile, "the reference drives' summary (default: tests/drives/drives.json beside Assets)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    // --assets may follow the report command too.
    levelsReport->fallthrough();
    levels->fallthrough();
  }

  CLI::App app;
  // The app owns the commands and options behind these pointers. They are kept so that parse can
  // ask, once CLI11 is done, which of them appeared on the command line.
  CLI::App* analytics = nullptr;
  CLI::App* report = nullptr;
  CLI::App* levels = nullptr;
  CLI::App* levelsReport = nullptr;
  CLI::Option* vehicle = nullptr;
  CLI::Option* screenshot = nullptr;
  bool headless = false;
  // Empty means the option was not given: parse then leaves the window size, and likewise the
  // quality, as they were in the options.
  std::string size;
  std::string quality;
  std::string logLevel = "info";
  std::string glApi = "core";
};

}  // namespace

std::string CommandLine::help() {
  // The parser needs options to bind to, though nothing is parsed into them here. Building the
  // real parser keeps the help text in step with what parse accepts.
  LaunchOptions unused;
  return Parser(unused).app.help();
}

bool CommandLine::parse(const std::vector<std::string>& args, LaunchOptions& o, std::string& error) {
  // Lets "analytics --help" and "levels -h" through to CLI11, which answers them with that
  // command's help, where the checks below would call them unknown commands. The size test makes
  // it false when there is no such argument.
  const auto asksForHelp = [&](std::size_t at) { return args.size() > at && (args[at] == "--help" || args[at] == "-h"); };
  // Checked before CLI11 runs so that a bare "analytics" or a mistyped subcommand gets a message
  // showing the right usage. It looks at the first argument only; a command that follows other
  // options is left to CLI11.
  if (!args.empty() && args[0] == "analytics" && !asksForHelp(1) && (args.size() < 2 || args[1] != "report")) {
    error = "unknown analytics command (use: parking analytics report --db FILE)";
    return false;
  }
  if (!args.empty() && args[0] == "levels" && !asksForHelp(1) && (args.size() < 2 || args[1] != "report")) {
    error = "unknown levels command (use: parking levels report [--markdown FILE] [--plot FILE] [--check])";
    return false;
  }
  Parser parser(o);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    parser.app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // Help returns before the checks further down, so it is shown even beside a combination they
    // would refuse.
    o.mode = LaunchOptions::Mode::Help;
    // The innermost command asked about.
    for (const CLI::App* command : {parser.analytics, parser.report, parser.levels, parser.levelsReport})
      if (command->parsed()) o.helpText = command->help();
    return true;
  } catch (const CLI::CallForVersion& version) {
    // The version borrows the help mode, since both mean printing a text and leaving with success.
    o.mode = LaunchOptions::Mode::Help;
    o.helpText = std::string(version.what()) + "\n";
    return true;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return false;
  }
  // The report commands come before the headless flag, so a report asked for together with
  // --headless is still a report. When none of the three was given, the mode keeps the value the
  // options came with.
  if (*parser.report) {
    o.mode = LaunchOptions::Mode::AnalyticsReport;
  } else if (*parser.levelsReport) {
    o.mode = LaunchOptions::Mode::LevelsReport;
  } else if (parser.headless) {
    o.mode = LaunchOptions::Mode::Headless;
  }
  o.openGlEs = parser.glApi == "es";
  if (!parser.quality.empty()) o.quality = graphicsQualityNamed(parser.quality);
  o.logLevel = parser.logLevel == "error"     ? LogLevel::Error
               : parser.logLevel == "warning" ? LogLevel::Warning
                                              : LogLevel::Info;
  // The size is read after CLI11 has finished, so its message doubles as the result: an empty
  // error means both sides were accepted.
  if (!parser.size.empty()) {
    error = readWindowSize(parser.size, o);
    if (!error.empty()) return false;
  }
  // These two rules join several options, which may come in any order, so they wait until
  // everything has been parsed.
  if (*parser.vehicle && !o.level) {
    error = "--vehicle goes with --level";
    return false;
  }
  // Tests the mode settled above rather than the flag, so it must stay below that choice.
  if (o.mode == LaunchOptions::Mode::Headless && *parser.screenshot) {
    error = "--screenshot needs the window (leave out --headless)";
    return false;
  }
  return true;
}

}  // namespace engine
