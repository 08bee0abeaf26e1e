/*
 * Takes the program from its arguments to one of its modes and returns the exit code. Help and the
 * analytics report are answered first, since they need no game data; the levels report follows
 * once the asset folder is known. Only a run that plays the game installs the stop signals and
 * sets up the log, before handing over to the headless runner, the window's loop or the browser's.
 * Arguments that can't be used end with status 2.
 */
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "sdk/analytics/AnalyticsReport.h"
#include "runtime/session/AssetSearch.h"
#include "runtime/session/GameSession.h"
#include "runtime/launcher/DisplayCheck.h"
#include "runtime/session/StopSignals.h"
#include "runtime/launcher/CommandLine.h"
#include "runtime/launcher/HeadlessRunner.h"
#include "runtime/launcher/RunLogFolder.h"
#ifdef PARKING_HAS_WINDOW
#include "runtime/app/GameLoop.h"
#endif
#ifdef __EMSCRIPTEN__
#include "runtime/launcher/PageQuery.h"
#include "runtime/web/BrowserFrameLoop.h"
#include "runtime/web/BrowserPage.h"
#endif

namespace {

#ifdef __EMSCRIPTEN__
// In a page the command line comes from the page's address.
std::optional<std::vector<std::string>> arguments(int, char**, std::string& error) {
  return engine::PageQuery::toArguments(engine::BrowserPage::query(), error);
}
#else
std::optional<std::vector<std::string>> arguments(int argc, char** argv, std::string&) {
  // Leaves out the program's name, as the parser expects options and commands only.
  return std::vector<std::string>(argv + 1, argv + argc);
}
#endif

// An empty result means the run goes on without a log file. A file named with --log is used as it
// is and leaves the folder of run logs untouched.
std::string logFileFor(const engine::LaunchOptions& options) {
#ifdef __EMSCRIPTEN__
  return options.logFile;  // the page's console is the log
#else
  if (!options.logFile.empty()) return options.logFile;
  // Every run keeps its own log; a folder that cannot be used costs only the file.
  std::string whyNot;
  if (auto runLog = engine::RunLogFolder::startRun(engine::RunLogFolder::defaultFolder(), engine::RunLogFolder::kKeptRuns, whyNot))
    return runLog->string();
  std::cerr << "parking: no log file for this run: " << whyNot << "\n";
  return {};
#endif
}

}  // namespace

int main(int argc, char** argv) {
  using engine::LaunchOptions;
  LaunchOptions options;
  std::string error;
  const auto args = arguments(argc, argv, error);
  if (!args) {
    std::cerr << "parking: " << error << "\n";
    return 2;
  }
  if (!engine::CommandLine::parse(*args, options, error)) {
    std::cerr << "parking: " << error << "\n";
    return 2;
  }
  if (options.mode == LaunchOptions::Mode::Help) {
    std::cout << (options.helpText.empty() ? engine::CommandLine::help() : options.helpText);
    return 0;
  }
  if (options.mode == LaunchOptions::Mode::AnalyticsReport) {
    // --db wins, then analytics.db in the --data-dir folder, then the same file in the default
    // data folder.
    const std::string db = options.analyticsDb.empty()
                               ? (options.dataDir.empty() ? engine::GameSession::defaultDataDir() : options.dataDir) + "/analytics.db"
                               : options.analyticsDb;
    return engine::runAnalyticsReport(db, std::cout, std::cerr, options.reportSvg);
  }
#if defined(PARKING_HAS_WINDOW) && !defined(__EMSCRIPTEN__)
  // Comes before the search for assets and the log file, so a run with nowhere to show its window
  // stops without leaving a log behind.
  if (options.mode == LaunchOptions::Mode::Window) {
    if (const std::string problem = engine::DisplayCheck::problemHere(); !problem.empty()) {
      std::cerr << "parking: " << problem << "\n";
      return 1;
    }
  }
#endif
#ifdef __EMSCRIPTEN__
  // Replaces nothing the user chose, as the page's address has no key for the asset folder.
  options.assetDir = engine::BrowserFrameLoop::kAssetFolder;
#endif
  if (options.assetDir.empty()) {
    const auto search = engine::AssetSearch::forThisProcess();
    options.assetDir = search.find().string();
    if (options.assetDir.empty()) {
      std::cerr << "parking: found no game data (looked in " << search.describeCandidates() << "); use --assets DIR\n";
      return 1;
    }
  }
  if (options.mode == LaunchOptions::Mode::LevelsReport) {
    options.levelReport.assetDir = options.assetDir;
    return engine::LevelReport::run(options.levelReport, std::cout, std::cerr);
  }
  // From here on the game plays: a stop signal ends it through its finish.
  engine::StopSignals::install();
  auto& log = engine::Log::shared();
  // The echo and level are set before any mode runs, so the session's first lines already follow
  // them.
  log.setEcho(&std::cout, &std::cerr);
  log.setOutputLevel(options.logLevel);
  const std::string logFile = logFileFor(options);
  // A log file that was settled on but can't be opened stops the run, unlike a run log folder that
  // can't be used.
  if (!logFile.empty() && !log.setFile(logFile)) {
    std::cerr << "parking: cannot write the log file '" << logFile << "'\n";
    return 2;
  }
  switch (options.mode) {
    case LaunchOptions::Mode::Headless:
      return engine::HeadlessRunner::run(options);
    // The help and report modes have returned above, so what arrives here is the windowed game.
    default:
#if defined(__EMSCRIPTEN__)
      engine::BrowserFrameLoop::start(options);
      return 0;  // the page's frames play on
#elif defined(PARKING_HAS_WINDOW)
      return engine::GameLoop::run(options);
#else
      std::cerr << "parking: this build has no window; run with --headless\n";
      return 2;
#endif
  }
}
