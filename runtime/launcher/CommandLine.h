#pragma once

#include <string>
#include <vector>

#include "runtime/session/LaunchOptions.h"

namespace engine {

// Reads the game's command line. Unknown options and bad values are errors
// that name the option.
class CommandLine {
 public:
  static bool parse(const std::vector<std::string>& args, LaunchOptions& options, std::string& error);
  static std::string help();
};

}  // namespace engine
