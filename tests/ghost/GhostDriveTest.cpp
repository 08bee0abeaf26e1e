/*
 * Checks playback, ranking and recording of a drive against numbers worked out by hand. poseAt()
 * is asked for moments on, between and outside three known samples, and betterThan() is given
 * pairs of results. The last group sends GhostRecorder a simulated clock with poses and compares
 * what samples() holds afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Assets/Scripts/ghost/GhostDrive.h"
#include "Assets/Scripts/ghost/GhostRecorder.h"

namespace {

GhostPose at(float x, float yawDegrees = 0.0f) {
  return {{x, 0.0f, 0.0f}, glm::angleAxis(glm::radians(yawDegrees), engine::kWorldUp)};
}

// The heading is read from the turned forward vector, so the two signs of a quaternion that mean
// the same turn give the same angle. Along +z is 0 degrees, along +x is 90.
float yawOf(const GhostPose& pose) {
  const engine::Vec3 forward = pose.rotation * engine::kWorldForward;
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// Three samples, 1/20 s apart: x 0, 2, 4 while turning 0, 90, 90 degrees.
GhostDrive threeSamples() {
  GhostDrive drive;
  drive.samples = {at(0.0f, 0.0f), at(2.0f, 90.0f), at(4.0f, 90.0f)};
  return drive;
}

struct PoseCase {
  std::string name;
  float seconds;
  std::optional<float> x;  // nullopt: no pose
  float yawDegrees;
};

std::ostream& operator<<(std::ostream& out, const PoseCase& c) { return out << "at " << c.seconds << " s"; }

class GhostDrivePose : public ::testing::TestWithParam<PoseCase> {};

TEST_P(GhostDrivePose, IsTheSampleOnABoundaryAndBetweenTwoSamplesInBetween) {
  const PoseCase& c = GetParam();
  const std::optional<GhostPose> pose = threeSamples().poseAt(c.seconds);
  ASSERT_EQ(pose.has_value(), c.x.has_value());
  if (!pose) return;
  EXPECT_NEAR(pose->position.x, *c.x, 1e-4f);
  EXPECT_NEAR(yawOf(*pose), c.yawDegrees, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Times, GhostDrivePose,
                         ::testing::Values(PoseCase{"Start", 0.0f, 0.0f, 0.0f},
                                           PoseCase{"HalfwayToTheSecond", 0.025f, 1.0f, 45.0f},
                                           PoseCase{"OnTheSecond", 0.05f, 2.0f, 90.0f},
                                           PoseCase{"JustPastTheSecond", 0.0505f, 2.02f, 90.0f},
                                           PoseCase{"OnTheLast", 0.1f, 4.0f, 90.0f},
                                           PoseCase{"PastTheLast", 0.1001f, std::nullopt, 0.0f},
                                           PoseCase{"BeforeTheStart", -0.01f, std::nullopt, 0.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(GhostDrivePose, AnEmptyDriveHasNoPose) { EXPECT_FALSE(GhostDrive{}.poseAt(0.0f)); }

struct ResultCase {
  std::string name;
  int keptStars;
  float keptTimeLeft;
  int stars;
  float timeLeft;
  bool better;
};

std::ostream& operator<<(std::ostream& out, const ResultCase& c) {
  return out << c.stars << " stars " << c.timeLeft << " s against " << c.keptStars << " stars " << c.keptTimeLeft << " s";
}

class GhostDriveResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(GhostDriveResult, MoreStarsWinThenMoreTimeLeft) {
  const ResultCase& c = GetParam();
  GhostDrive kept;
  kept.stars = c.keptStars;
  kept.timeLeftSeconds = c.keptTimeLeft;
  GhostDrive run;
  run.stars = c.stars;
  run.timeLeftSeconds = c.timeLeft;
  EXPECT_EQ(run.betterThan(&kept), c.better);
}

// Time left counts only between equal stars, and the comparison is strict: an exact tie leaves the
// kept drive in place.
INSTANTIATE_TEST_SUITE_P(Runs, GhostDriveResult,
                         ::testing::Values(ResultCase{"MoreStarsLessTime", 2, 100.0f, 3, 20.0f, true},
                                           ResultCase{"FewerStarsMoreTime", 3, 20.0f, 2, 150.0f, false},
                                           ResultCase{"SameStarsMoreTime", 2, 50.0f, 2, 50.5f, true},
                                           ResultCase{"SameStarsSameTime", 2, 50.0f, 2, 50.0f, false},
                                           ResultCase{"SameStarsLessTime", 2, 50.0f, 2, 49.0f, false}),
                         [](const auto& info) { return info.param.name; });

TEST(GhostDriveResult, AnyRunBeatsNoKeptDrive) {
  GhostDrive run;
  run.stars = 1;
  EXPECT_TRUE(run.betterThan(nullptr));
}

// A car moving along x at 10 m/s, seen in frames of `frameSeconds`.
std::vector<GhostPose> recordAt(float frameSeconds, float seconds, std::size_t maxSamples = 1000) {
  GhostRecorder recorder(maxSamples);
  for (int frame = 0;; ++frame) {
    const float clock = static_cast<float>(frame) * frameSeconds;
    // The small margin keeps the frame that should land exactly on `seconds` when rounding puts it
    // slightly past.
    if (clock > seconds + 1e-6f) break;
    recorder.observe(clock, at(10.0f * clock));
  }
  return recorder.samples();
}

TEST(GhostRecorderTest, SamplesTwentyTimesASecondWhereTheCarWasWhateverTheFrameRate) {
  // At 0.07 s a frame is longer than the 0.05 s between samples, so one call may have to add two:
  // going from 0.14 to 0.21 s passes both 0.15 and 0.20.
  for (const float frame : {1.0f / 60.0f, 1.0f / 30.0f, 0.07f}) {
    const std::vector<GhostPose> samples = recordAt(frame, 2.0f);
    // Two seconds hold samples 0 to 40, but frames of 0.07 s end at 1.96 s, before sample 40 is
    // due, which leaves 40 of them.
    ASSERT_GE(samples.size(), 40u) << "frame " << frame;
    ASSERT_LE(samples.size(), 41u) << "frame " << frame;
    // Each sample must lie where the car was at its due time. Storing the frame's own pose would
    // fail: with 0.07 s frames sample 1 would be at 0.7 and not 0.5.
    for (std::size_t i = 0; i < samples.size(); ++i)
      EXPECT_NEAR(samples[i].position.x, 10.0f * static_cast<float>(i) / 20.0f, 1e-3f) << "sample " << i << ", frame " << frame;
  }
}

TEST(GhostRecorderTest, HeldTimeAddsNoSample) {
  GhostRecorder recorder(100);
  recorder.observe(0.0f, at(0.0f));
  recorder.observe(0.06f, at(0.6f));
  // The clock has passed the sample due at 0.05 s, and the next is not due before 0.10 s.
  const std::size_t before = recorder.samples().size();
  for (int frame = 0; frame < 120; ++frame) recorder.observe(0.06f, at(5.0f));  // paused: the clock stands
  EXPECT_EQ(recorder.samples().size(), before);
}

TEST(GhostRecorderTest, StopsAtItsCap) {
  EXPECT_EQ(recordAt(1.0f / 60.0f, 10.0f, 25).size(), 25u);
}

}  // namespace
