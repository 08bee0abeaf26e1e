#include "runtime/launcher/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace engine {

namespace {
bool toDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool toInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

std::string CommandLine::help() {
  return R"(usage: parking [options]
       parking analytics report [--db FILE]

Plays the car-parking game in a window (the default) or headless.

  --headless            run without a window, with a fixed frame time
  --scene NAME          start in this scene instead of the loading scene
  --seconds N           headless: stop after N seconds (default 10)
  --frame-seconds N     headless: length of one frame (default 1/60)
  --level N             play level N (1-60) in the GamePlay scene (test mode)
  --vehicle V           with --level: play with vehicle V (test mode)
  --script FILE         feed timed input from FILE (keys, pointer, buttons)
  --screenshot FILE     window: write a PNG of the screen to FILE ...
  --at SECONDS          ... after this many seconds (default 1), then quit
  --data-dir DIR        where progress and analytics are stored
                        (default: ~/.local/share/parking)
  --assets DIR          the game's Assets folder (default: the installed one)
  --settings FILE       advertising and analytics settings
                        (default: Assets/Settings/sdk.json)
  --offline             start with no internet connection
  --ad-fill F           fill rate of every ad format, 0 to 1
  --log FILE            also append the log to FILE
  --size WxH            window size (default 1280x720)
  --fullscreen          start full screen (F11 toggles)
  --quality Q           graphics for this run: low, medium or high
                        (default: the stored setting, else medium)
  --render-scale F      draw the 3D view with this fraction of the window's
                        pixels, 0.25 to 1 (default 1); the UI stays sharp
  --help                this text

In the window: arrows or WASD drive, space brakes, Escape is the back key;
the mouse stands in for touch on the on-screen buttons and the steering
wheel; a gamepad drives with its left stick and triggers.
)";
}

bool CommandLine::parse(const std::vector<std::string>& args, LaunchOptions& o, std::string& error) {
  std::size_t i = 0;
  if (args.size() >= 2 && args[0] == "analytics" && args[1] == "report") {
    o.mode = LaunchOptions::Mode::AnalyticsReport;
    i = 2;
  } else if (!args.empty() && args[0] == "analytics") {
    error = "unknown analytics command (use: parking analytics report --db FILE)";
    return false;
  }
  using Setter = std::function<bool(const std::string&)>;
  const std::map<std::string, Setter> withValue{
      {"--scene", [&](const std::string& v) { o.scene = v; return !v.empty(); }},
      {"--seconds", [&](const std::string& v) { return toDouble(v, o.seconds) && o.seconds >= 0; }},
      {"--frame-seconds", [&](const std::string& v) { return toDouble(v, o.frameSeconds) && o.frameSeconds > 0 && o.frameSeconds <= 1; }},
      {"--level", [&](const std::string& v) { int n; if (!toInt(v, n)) return false; o.level = n; return true; }},
      {"--vehicle", [&](const std::string& v) { int n; if (!toInt(v, n)) return false; o.vehicle = n; return true; }},
      {"--script", [&](const std::string& v) { o.scriptFile = v; return !v.empty(); }},
      {"--screenshot", [&](const std::string& v) { o.screenshotFile = v; return !v.empty(); }},
      {"--at", [&](const std::string& v) { return toDouble(v, o.screenshotAtSeconds) && o.screenshotAtSeconds >= 0; }},
      {"--data-dir", [&](const std::string& v) { o.dataDir = v; return !v.empty(); }},
      {"--assets", [&](const std::string& v) { o.assetDir = v; return !v.empty(); }},
      {"--settings", [&](const std::string& v) { o.settingsFile = v; return !v.empty(); }},
      {"--ad-fill", [&](const std::string& v) { double f; if (!toDouble(v, f) || f < 0 || f > 1) return false; o.adFill = f; return true; }},
      {"--render-scale", [&](const std::string& v) { return toDouble(v, o.renderScale) && o.renderScale >= 0.25 && o.renderScale <= 1; }},
      {"--log", [&](const std::string& v) { o.logFile = v; return !v.empty(); }},
      {"--quality", [&](const std::string& v) { o.quality = graphicsQualityNamed(v); return o.quality.has_value(); }},
      {"--db", [&](const std::string& v) { o.analyticsDb = v; return !v.empty(); }},
      {"--size", [&](const std::string& v) {
         const auto x = v.find('x');
         return x != std::string::npos && toInt(v.substr(0, x), o.windowWidth) && toInt(v.substr(x + 1), o.windowHeight) &&
                o.windowWidth >= 320 && o.windowHeight >= 200 && o.windowWidth <= 8192 && o.windowHeight <= 8192;
       }},
  };
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.mode = LaunchOptions::Mode::Help;
      return true;
    }
    if (arg == "--headless") {
      if (o.mode == LaunchOptions::Mode::Window) o.mode = LaunchOptions::Mode::Headless;
      continue;
    }
    if (arg == "--offline") {
      o.offline = true;
      continue;
    }
    if (arg == "--fullscreen") {
      o.fullscreen = true;
      continue;
    }
    auto it = withValue.find(arg);
    if (it == withValue.end()) {
      error = "unknown option '" + arg + "' (see --help)";
      return false;
    }
    if (i + 1 >= args.size()) {
      error = "option '" + arg + "' needs a value";
      return false;
    }
    if (!it->second(args[++i])) {
      error = "bad value '" + args[i] + "' for " + arg;
      return false;
    }
  }
  if (o.level && (*o.level < 1 || *o.level > 60)) {
    error = "--level must be from 1 to 60";
    return false;
  }
  if (o.vehicle && !o.level) {
    error = "--vehicle goes with --level";
    return false;
  }
  if (o.mode == LaunchOptions::Mode::Headless && !o.screenshotFile.empty()) {
    error = "--screenshot needs the window (leave out --headless)";
    return false;
  }
  if (o.vehicle && *o.vehicle < 1) {
    error = "--vehicle must be 1 or more";
    return false;
  }
  return true;
}

}  // namespace engine
