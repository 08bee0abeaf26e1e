/*
 * Parses the options, opens the log file if one is named and returns the soak's exit code; bad
 * options or an unusable log file give 2 before a game starts.
 */
#include <iostream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "tools/soak/SoakOptions.h"
#include "tools/soak/SoakRunner.h"

int main(int argc, char** argv) {
  soak::SoakOptions options;
  std::string error;
  if (!soak::SoakOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "parking_soak: " << error << "\n" << soak::SoakOptions::usage();
    return 2;
  }
  if (options.help) {
    std::cout << soak::SoakOptions::usage();
    return 0;
  }
  if (!options.logFile.empty() && !engine::Log::shared().setFile(options.logFile)) {
    std::cerr << "parking_soak: cannot write the log file '" << options.logFile << "'\n";
    return 2;
  }
  // The temporary runner is destroyed before main returns, which removes its data folder.
  return soak::SoakRunner(options).run(std::cout);
}
