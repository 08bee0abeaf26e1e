#pragma once

#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/GraphicsQuality.h"
#include "runtime/levels/LevelReport.h"

namespace engine {

// What the player or a test asked for on the command line.
struct LaunchOptions {
  enum class Mode { Window, Headless, AnalyticsReport, LevelsReport, Help };
  Mode mode = Mode::Window;
  // Empty: the game's first scene.
  std::string scene;
  // Headless: how long to run, in seconds of real frame time.
  double seconds = 10.0;
  // Headless: every frame; window, with a script or a recording: every
  // frame of the simulation, however long the window's frames take.
  double frameSeconds = 1.0 / 60.0;
  // Headless: stop once the level completes or fails (within `seconds`).
  bool untilLevelEnd = false;
  std::string assetDir;
  std::string dataDir;
  std::string logFile;        // empty: this run's own file in the state folder
  LogLevel logLevel = LogLevel::Info;  // the least level the console and the log file get
  std::string scriptFile;
  std::string recordFile;      // write what was pressed here, as an input script
  std::string screenshotFile;
  double screenshotAtSeconds = 1.0;
  // The level loader's test mode.
  std::optional<int> level;
  std::optional<int> vehicle;
  bool offline = false;
  std::optional<double> adFill;
  std::string settingsFile;
  std::string analyticsDb;
  std::string reportSvg;      // also draw the analytics report into this SVG file
  LevelReport::Request levelReport;  // its asset folder is filled from assetDir
  std::string helpText;       // Help of a command (`levels report --help`); empty: the game's
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  // Window: the graphics preset for this run; nothing: the stored setting.
  std::optional<GraphicsQuality> quality;
  // Window: the fraction of the window's pixels the 3D view is drawn with,
  // fixed; nothing: the one the frame rate target calls for.
  std::optional<double> renderScale;
  // Window: draw through an OpenGL ES 3.0 context (`--gl es`), the API the
  // web build has, instead of OpenGL 3.3 core.
  bool openGlEs = false;
};

}  // namespace engine
