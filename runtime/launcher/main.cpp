#include <iostream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "sdk/analytics/AnalyticsReport.h"
#include "runtime/session/GameSession.h"
#include "runtime/launcher/CommandLine.h"
#include "runtime/launcher/HeadlessRunner.h"
#ifdef PARKING_HAS_WINDOW
#include "runtime/app/WindowedGame.h"
#endif

int main(int argc, char** argv) {
  using engine::LaunchOptions;
  const std::vector<std::string> args(argv + 1, argv + argc);
  LaunchOptions options;
  std::string error;
  if (!engine::CommandLine::parse(args, options, error)) {
    std::cerr << "parking: " << error << "\n";
    return 2;
  }
  if (options.mode == LaunchOptions::Mode::Help) {
    std::cout << engine::CommandLine::help();
    return 0;
  }
  if (options.mode == LaunchOptions::Mode::AnalyticsReport) {
    const std::string db = options.analyticsDb.empty()
                               ? (options.dataDir.empty() ? engine::GameSession::defaultDataDir() : options.dataDir) + "/analytics.db"
                               : options.analyticsDb;
    return engine::runAnalyticsReport(db, std::cout, std::cerr);
  }
  auto& log = engine::Log::shared();
  log.setEcho(&std::cout);
  if (!options.logFile.empty() && !log.setFile(options.logFile)) {
    std::cerr << "parking: cannot write the log file '" << options.logFile << "'\n";
    return 2;
  }
  switch (options.mode) {
    case LaunchOptions::Mode::Headless:
      return engine::HeadlessRunner::run(options);
    default:
#ifdef PARKING_HAS_WINDOW
      return engine::WindowedGame::run(options);
#else
      std::cerr << "parking: this build has no window; run with --headless\n";
      return 2;
#endif
  }
}
