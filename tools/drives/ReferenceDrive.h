#pragma once

#include <filesystem>
#include <string>

#include "platform/math/Math.h"
#include "tools/drives/RouteDriver.h"

namespace e2e {

// One reference drive: the game started headless on a level with a vehicle,
// driven along the level's route by the route driver while the session
// records what it presses, until the level completes.
struct ReferenceDriveResult {
  bool parked = false;
  // From the level's start to the drive's end (the car at rest in the spot,
  // or the mission's last step).
  double secondsToPark = 0.0;
  engine::Vec3 end{0.0f};
  // Why it did not park, with where the car was.
  std::string problem;
};

struct ReferenceDriveRequest {
  int level = 1;
  int vehicle = 1;
  LevelRoute route;
  std::filesystem::path scriptFile;  // where the recorded input goes
  std::filesystem::path assetDir;    // empty: the game's default
  double frameSeconds = 1.0 / 60.0;
  double longestSeconds = 180.0;
};

ReferenceDriveResult recordReferenceDrive(const ReferenceDriveRequest& request);

}  // namespace e2e
