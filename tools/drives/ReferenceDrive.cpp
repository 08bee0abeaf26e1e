#include "tools/drives/ReferenceDrive.h"

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <system_error>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "runtime/session/GameSession.h"

namespace e2e {

namespace {
// The car settles on its suspension and the engine starts before the drive.
constexpr double kSettleSeconds = 1.0;
// After the drive's end the level's completion follows within this.
constexpr double kCompletionSeconds = 6.0;
// The stick is pushed in steps of this much, as a gamepad reports it in
// steps: a drive then changes it a few times a second rather than every
// frame, and its script stays short.
constexpr float kStickStep = 1.0f / 32.0f;

void quantiseStick(engine::Input& input) {
  for (const char* axis : {"Horizontal", "Vertical"})
    input.setAxis(axis, std::round(input.deviceAxis(axis) / kStickStep) * kStickStep);
}

// A data folder of its own, so that every drive starts from a fresh store.
struct FreshDataFolder {
  FreshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "parking-drive-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~FreshDataFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

std::string describe(engine::Vec3 p, double seconds) {
  char text[96];
  std::snprintf(text, sizeof text, "car at (%.2f, %.2f) after %.1f s", p.x, p.z, seconds);
  return text;
}
}  // namespace

ReferenceDriveResult recordReferenceDrive(const ReferenceDriveRequest& request) {
  ReferenceDriveResult result;
  FreshDataFolder data;
  if (data.path.empty()) {
    result.problem = "no temporary data folder";
    return result;
  }
  engine::LaunchOptions options;
  options.mode = engine::LaunchOptions::Mode::Headless;
  options.level = request.level;
  options.vehicle = request.vehicle;
  options.assetDir = request.assetDir.string();
  options.dataDir = data.path.string();
  options.recordFile = request.scriptFile.string();
  options.frameSeconds = request.frameSeconds;
  engine::GameSession session;
  if (!session.start(options, nullptr, result.problem)) return result;

  const auto frame = static_cast<float>(request.frameSeconds);
  auto& log = engine::Log::shared();
  auto runFor = [&](double seconds, auto&& until) {
    const double end = session.elapsedSeconds() + seconds;
    while (session.elapsedSeconds() < end && !until()) session.frame(frame);
  };
  runFor(kSettleSeconds, [] { return false; });
  engine::SceneObject* car = session.world().findWithTag("Player");
  if (!car) {
    result.problem = "no player car in level " + std::to_string(request.level);
    return result;
  }
  RouteDriver driver(session.world(), *car, request.route);
  const auto touched = [&] { return log.countPrefix("player triggered ") > 0 || log.count("Game Over") > 0; };
  const auto reachedEnd = [&] { return log.count(request.route.finish) > 0; };
  const double deadline = request.longestSeconds;
  while (session.elapsedSeconds() < deadline && !touched() && !reachedEnd()) {
    driver.steer();
    quantiseStick(session.world().input());
    session.frame(frame);
  }
  result.secondsToPark = session.elapsedSeconds();
  runFor(kCompletionSeconds, [&] { return log.count("Level Complete") > 0 || touched(); });
  result.end = car->transform().position();
  const std::string where = describe(result.end, session.elapsedSeconds());
  if (touched())
    result.problem = "touched an obstacle; " + where;
  else if (!reachedEnd())
    result.problem = "never reached its end (\"" + request.route.finish + "\"); " + where + ", next route point " +
                     std::to_string(driver.nextPoint()) + (driver.waiting() ? " (waiting)" : "");
  else if (log.count("Level Complete") == 0)
    result.problem = "reached its end but the level did not complete; " + where;
  result.parked = result.problem.empty();
  if (!session.finish() && result.parked) result.problem = "the recorded input could not be written";
  result.parked = result.problem.empty();
  return result;
}

}  // namespace e2e
