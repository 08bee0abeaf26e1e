/*
 * Records car drives through GhostCar and checks which drive is kept on disk and how the next run
 * replays it. A test goes through beginRun, drive and complete, then often begins another run in a
 * fresh world; the data folder is all that links the two. The results are read from the ghost's
 * position and visibility, from the kept file and from the shared log. Time advances by stepping
 * fixed frames, so the durations do not depend on the speed of the machine.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Assets/Scripts/ghost/GhostCar.h"
#include "Assets/Scripts/ghost/GhostFile.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevel = 12;
constexpr float kTimeLimitSeconds = 300.0f;

// A car and its ghost in a world whose data folder outlives it: each run()
// is a level run in a world of its own, as each load of the gameplay scene is.
class GhostCarTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder. The
  // folder is emptied in case an earlier process left one, and the log is cleared because the
  // tests of a process share it.
  GhostCarTest() : dataDir_(std::filesystem::temp_directory_path() / ("parking-ghostcar-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dataDir_);
    engine::Log::shared().clear();
  }
  ~GhostCarTest() override {
    // The world goes first, so that nothing in it still uses the folder when that is deleted.
    world_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  // A new run begins: a fresh world, the car at x = 0.
  void beginRun(int vehicle = 1) {
    // From here until they are set again below, car_, body_ and ghost_ point into the destroyed
    // world.
    world_.reset();
    engine::WorldSettings settings;
    settings.dataDir = dataDir_;
    world_ = std::make_unique<engine::World>(settings);
    car_ = &world_->createObject("Player");
    engine::SceneObject& ghostObject = world_->createObject("Ghost");
    body_ = &world_->createObject("Body", &ghostObject);
    body_->addComponent<engine::MeshRenderer>();
    body_->setActive(false);
    ghost_ = &ghostObject.addComponent<GhostCar>();
    ghost_->player = car_;
    ghost_->body = body_;
    // A frame passes with the player and body already assigned before the run begins, so the
    // component does not meet empty pointers.
    world_->step(kFrame);
    ghost_->beginRun(kLevel, vehicle, kTimeLimitSeconds);
  }
  // The car drives along x at `speed` m/s for `seconds`.
  void drive(float seconds, float speed) {
    // The small margin stops rounding from adding a frame: after 60 frames the sum may lie just
    // under 1.0, and a plain `t < seconds` would then run a 61st.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
      // The car is moved here directly, not by the world's clock, so a test that pauses the world
      // has to pass a speed of 0 to keep it still.
      car_->transform().setPosition(car_->transform().position() + engine::Vec3(speed * kFrame, 0.0f, 0.0f));
      world_->step(kFrame);
    }
  }
  void complete(int stars, float timeLeft) { ghost_->runCompleted(stars, timeLeft); }

  std::filesystem::path file() const { return GhostFile::pathFor(dataDir_, kLevel); }
  std::string fileBytes() const {
    std::ifstream in(file(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::optional<GhostDrive> kept() const { return GhostFile::read(file(), kLevel, GhostDrive::maxSamples(kTimeLimitSeconds)); }
  float ghostX() const { return ghost_->transform().position().x; }
  engine::Store& store() { return engine::WorldStore::of(*world_); }

  std::filesystem::path dataDir_;
  std::unique_ptr<engine::World> world_;
  engine::SceneObject* car_ = nullptr;
  engine::SceneObject* body_ = nullptr;
  GhostCar* ghost_ = nullptr;
};

TEST_F(GhostCarTest, ACompletedRunIsKeptAndTheNextRunDrivesItFromItsStartToItsEnd) {
  beginRun(3);
  EXPECT_FALSE(ghost_->shown()) << "no drive is kept yet";
  drive(3.0f, 5.0f);
  complete(2, 100.0f);
  const std::optional<GhostDrive> drive1 = kept();
  ASSERT_TRUE(drive1);
  EXPECT_EQ(drive1->vehicle, 3);
  EXPECT_EQ(drive1->stars, 2);
  EXPECT_NEAR(drive1->durationSeconds(), 3.0f, 0.06f);
  EXPECT_TRUE(engine::Log::shared().contains("Ghost: kept the drive of level 12 (2 stars)"));

  beginRun(1);
  ASSERT_TRUE(ghost_->keptDrive());
  EXPECT_TRUE(ghost_->shown());
  EXPECT_NEAR(ghostX(), 0.0f, 1e-3f);
  // The player stands at 0, so an x near 5 m after 1 s at the recorded 5 m/s can only come from
  // the replay.
  drive(1.0f, 0.0f);  // the player waits; the ghost drives on
  EXPECT_TRUE(ghost_->shown());
  EXPECT_NEAR(ghostX(), 5.0f, 0.1f);
  // 3.5 s in all, past the 3 s that were recorded.
  drive(2.5f, 0.0f);
  EXPECT_FALSE(ghost_->shown()) << "gone at the drive's end";
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

TEST_F(GhostCarTest, AWorseRunKeepsTheOldFileAndABetterOneReplacesIt) {
  beginRun();
  drive(2.0f, 5.0f);
  complete(2, 100.0f);
  const std::string first = fileBytes();

  // Stars count before time: 1 star with 150 s left loses to 2 stars with 100 s. With equal stars
  // the time left must be greater, so the tie at 100.0 keeps the old file too.
  for (const auto& [stars, timeLeft] : {std::pair{2, 99.0f}, std::pair{2, 100.0f}, std::pair{1, 150.0f}}) {
    beginRun();
    // These runs go towards negative x, unlike the first one, so the sign of the last sample tells
    // whose path was kept.
    drive(1.0f, -3.0f);
    complete(stars, timeLeft);
    EXPECT_EQ(fileBytes(), first) << stars << " stars, " << timeLeft << " s left";
  }

  beginRun();
  drive(1.0f, -3.0f);
  complete(2, 100.5f);
  ASSERT_TRUE(kept());
  EXPECT_EQ(kept()->timeLeftSeconds, 100.5f);
  EXPECT_LT(kept()->samples.back().position.x, 0.0f) << "the better drive's path";
}

TEST_F(GhostCarTest, ACorruptFileIsRefusedOnceAndTheNextCompletedRunReplacesIt) {
  // No run has been completed yet, so the folder of the file has to be made first.
  std::filesystem::create_directories(file().parent_path());
  std::ofstream(file(), std::ios::binary) << "PGHO and then nothing sensible at all, not a drive";
  beginRun();
  drive(1.0f, 5.0f);
  EXPECT_FALSE(ghost_->shown());
  // Still one error after a second of frames: the refused file is not read again on each of them.
  EXPECT_EQ(engine::Log::shared().errorCount(), 1u);
  EXPECT_EQ(engine::Log::shared().countPrefix("Ghost: refused "), 1u);
  complete(1, 5.0f);
  ASSERT_TRUE(kept());
  EXPECT_EQ(kept()->stars, 1);
}

TEST_F(GhostCarTest, TheSettingHidesAndShowsTheGhostAtOnceWhileEveryRunIsStillRecorded) {
  beginRun();
  store().setInt("ghostCar", 0);
  drive(2.0f, 5.0f);
  complete(3, 200.0f);
  ASSERT_TRUE(kept()) << "recorded with the ghost switched off";

  beginRun();
  // Set again because this run has a new world with a store of its own.
  store().setInt("ghostCar", 0);
  // The ghost takes up a changed setting in the next frame, so a step comes before each check.
  world_->step(kFrame);
  EXPECT_FALSE(ghost_->shown());
  store().setInt("ghostCar", 1);
  world_->step(kFrame);
  EXPECT_TRUE(ghost_->shown());
  store().setInt("ghostCar", 5);  // no value the setting holds: its default, on
  world_->step(kFrame);
  EXPECT_TRUE(ghost_->shown());
}

TEST_F(GhostCarTest, APauseHoldsBothTheGhostAndTheRecording) {
  beginRun();
  drive(2.0f, 5.0f);
  complete(2, 100.0f);

  beginRun();
  drive(0.5f, 5.0f);
  const float before = ghostX();
  world_->setTimeScale(0.0f);
  drive(2.0f, 0.0f);
  // Exact equality is meant: with time stopped the ghost must not move at all.
  EXPECT_EQ(ghostX(), before);
  world_->setTimeScale(1.0f);
  drive(0.5f, 5.0f);
  // Three stars beat the two of the first run. A worse result would leave the first drive in the
  // file, and the check below would then measure its 2 s instead of 0.5 + 0.5 = 1 s.
  complete(3, 150.0f);
  ASSERT_TRUE(kept());
  EXPECT_NEAR(kept()->durationSeconds(), 1.0f, 0.06f) << "the paused seconds are not in the drive";
}

}  // namespace
