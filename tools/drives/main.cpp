/*
 * Turns command-line options into one ReferenceDriveRequest and passes it to recordReferenceDrive.
 * The routes file is read in full first, and the entry for the requested level supplies the path
 * to follow. Problems found before the drive go to stderr, so stdout carries just the result line
 * for a calling program to parse.
 */
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>

#include "tools/drives/ReferenceDrive.h"

// Records one reference drive and prints its result as one line of JSON:
// {"level", "vehicle", "parked", "seconds", "end": [x, y, z], "problem"}.
// Exit code 0 when it parked, 1 when not, 2 on bad arguments.
int main(int argc, char** argv) {
  CLI::App app("Drives one level with one vehicle along its route and records the input as an input script.",
               "parking_record_drive");
  // Options write straight into the request, so leaving out --frame-seconds keeps the struct's
  // 1/60. The longest drive has no option and stays at 180 s.
  e2e::ReferenceDriveRequest request;
  std::string routes, assets, out;
  app.add_option("--level", request.level, "the level")->required()->check(CLI::Range(1, 60));
  app.add_option("--vehicle", request.vehicle, "the vehicle's number")->required()->check(CLI::PositiveNumber);
  app.add_option("--routes", routes, "the routes file (LevelRoutes.json)")->required()->check(CLI::ExistingFile);
  app.add_option("--out", out, "the input script to write")->required();
  app.add_option("--assets", assets, "the game's Assets folder")->check(CLI::ExistingDirectory);
  app.add_option("--frame-seconds", request.frameSeconds, "length of one frame (default 1/60)")->check(CLI::Range(0.001, 0.1));
  CLI11_PARSE(app, argc, argv);

  std::vector<e2e::LevelRoute> all;
  // Reading throws on an unopenable file, malformed JSON, a missing key or an unknown point flag;
  // each ends here as exit code 2.
  try {
    all = e2e::readLevelRoutes(routes);
  } catch (const std::exception& e) {
    std::cerr << "parking_record_drive: " << routes << ": " << e.what() << "\n";
    return 2;
  }
  const auto found = std::find_if(all.begin(), all.end(), [&](const auto& r) { return r.level == request.level; });
  if (found == all.end()) {
    std::cerr << "parking_record_drive: no route for level " << request.level << " in " << routes << "\n";
    return 2;
  }
  request.route = *found;
  request.scriptFile = out;
  // Without --assets this path is empty, which selects the game's default folder.
  request.assetDir = assets;
  const e2e::ReferenceDriveResult result = e2e::recordReferenceDrive(request);
  const nlohmann::json line = {{"level", request.level},
                               {"vehicle", request.vehicle},
                               {"parked", result.parked},
                               {"seconds", result.secondsToPark},
                               {"end", {result.end.x, result.end.y, result.end.z}},
                               {"problem", result.problem}};
  std::cout << line.dump() << std::endl;
  return result.parked ? 0 : 1;
}
