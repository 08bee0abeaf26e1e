#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/log/Log.h"
#include "runtime/session/GameSession.h"
#include "tools/drives/RouteDriver.h"
#include "tests/common/ScratchFolder.h"

// A drive recorded with the frame lengths of a window replays headless, with
// fixed frames, to the same place every time.
namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Frame lengths of a window that is not keeping up evenly.
constexpr std::array<float, 4> kWindowFrames = {0.011f, 0.023f, 0.0167f, 0.031f};
// A level with traffic crossing the route: moving cars the replay must meet
// at the same moments.
constexpr int kLevel = 18;
constexpr int kVehicle = 5;

// Where a run ended, to the bit.
struct End {
  std::array<std::uint32_t, 3> bits{};
  double seconds = 0.0;
  bool operator==(const End&) const = default;
};

void PrintTo(const End& e, std::ostream* out) {
  *out << "(" << std::bit_cast<float>(e.bits[0]) << ", " << std::bit_cast<float>(e.bits[1]) << ", "
       << std::bit_cast<float>(e.bits[2]) << ") after " << e.seconds << " s";
}

End endOf(GameSession& session) {
  const Vec3 p = session.world().findWithTag("Player")->transform().position();
  return {{std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y), std::bit_cast<std::uint32_t>(p.z)},
          session.elapsedSeconds()};
}

class RecordedDrive : public testing::Test {
 protected:
  ~RecordedDrive() override {
  }

  // A fresh data folder for every run, as a first start of the game.
  LaunchOptions run(const std::string& name) const {
    LaunchOptions options;
    options.mode = LaunchOptions::Mode::Headless;
    options.level = kLevel;
    options.vehicle = kVehicle;
    options.assetDir = PARKING_SOURCE_DIR "/Assets";
    options.dataDir = (dir_ / name).string();
    options.frameSeconds = kFrame;
    return options;
  }
  std::filesystem::path script() const { return dir_ / "drive.txt"; }

  // Drives the level's route, the input read once per window frame.
  End record() {
    LaunchOptions options = run("recording");
    options.recordFile = script().string();
    GameSession session;
    std::string error;
    EXPECT_TRUE(session.start(options, nullptr, error)) << error;
    const auto routes = e2e::readLevelRoutes(PARKING_SOURCE_DIR "/tests/e2e/LevelRoutes.json");
    const auto route = std::find_if(routes.begin(), routes.end(), [](const auto& r) { return r.level == kLevel; });
    EXPECT_NE(route, routes.end());
    // The car takes its place in the level's first frames.
    std::optional<e2e::RouteDriver> driver;
    for (std::size_t i = 0; session.elapsedSeconds() < 40.0 && !Log::shared().contains("Level Complete"); ++i) {
      if (!driver && session.elapsedSeconds() > 1.0) driver.emplace(session.world(), *session.world().findWithTag("Player"), *route);
      if (driver) driver->steer();
      session.frame(kWindowFrames[i % kWindowFrames.size()]);
    }
    const End end = endOf(session);
    EXPECT_TRUE(session.finish());
    return end;
  }

  End replay(const std::string& name, double seconds) {
    LaunchOptions options = run(name);
    options.scriptFile = script().string();
    GameSession session;
    std::string error;
    EXPECT_TRUE(session.start(options, nullptr, error)) << error;
    while (session.elapsedSeconds() + 1e-9 < seconds) session.frame(static_cast<float>(kFrame));
    return endOf(session);
  }

  test_support::ScratchFolder scratch_{"parking-recorded"};
  const std::filesystem::path dir_ = scratch_.path();
};

TEST_F(RecordedDrive, ReplaysToTheSamePlaceToTheBit) {
  Log::shared().clear();
  const End recorded = record();
  EXPECT_EQ(Log::shared().count("Level Complete"), 1u) << "the recorded drive parks";
  Log::shared().clear();
  const End first = replay("first", recorded.seconds);
  EXPECT_EQ(Log::shared().count("Level Complete"), 1u);
  EXPECT_EQ(Log::shared().countPrefix("player triggered "), 0u);
  const End second = replay("second", recorded.seconds);
  EXPECT_EQ(first, recorded);
  EXPECT_EQ(second, recorded);
}

TEST_F(RecordedDrive, APathThatCannotBeWrittenIsRefusedAtStart) {
  LaunchOptions options = run("refused");
  options.recordFile = (dir_ / "missing" / "drive.txt").string();
  GameSession session;
  std::string error;
  EXPECT_FALSE(session.start(options, nullptr, error));
  EXPECT_EQ(error, "cannot record input to '" + options.recordFile + "': the folder '" + (dir_ / "missing").string() +
                       "' does not exist");
}

}  // namespace
}  // namespace engine
