#pragma once

#include <iosfwd>
#include <string>

namespace engine {

// `parking levels report`: measures every level, prints a line per level as
// it goes and a summary line, and writes the page and the chart asked for.
class LevelReport {
 public:
  struct Request {
    std::string assetDir;      // the game's Assets folder
    std::string routesFile;    // empty: tests/e2e/LevelRoutes.json beside the Assets folder
    std::string drivesFile;    // empty: tests/drives/drives.json beside the Assets folder
    std::string markdownFile;  // empty: no page
    std::string plotFile;      // empty: no chart
    bool check = false;        // exit status 1 when a fault is found
  };

  // 0, or 1 for faults found under `check`, or 2 when something asked for
  // cannot be read or written (said on `err`).
  static int run(const Request& request, std::ostream& out, std::ostream& err);
};

}  // namespace engine
