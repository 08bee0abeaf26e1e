#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/math/Math.h"

// Where a car is and which way it faces (heading, and the tilt of a ramp).
struct GhostPose {
  engine::Vec3 position{0.0f};
  engine::Quat rotation = engine::kIdentityRotation;

  // `fraction` (0..1) of the way from `from` to `to`.
  static GhostPose between(const GhostPose& from, const GhostPose& to, float fraction);
};

// A level's drive as kept: the car's pose every 1/sampleHz seconds of game
// time from the start of the run, and the result the run earned, against
// which later runs are judged.
struct GhostDrive {
  static constexpr int kSampleHz = 20;
  // A completed run ends a few seconds after the car parks, and the car
  // parks within the level's time: a drive is at most this much longer.
  static constexpr float kPastTheTimeLimitSeconds = 10.0f;

  int level = 0;
  int vehicle = 1;  // the vehicle number that drove it
  int sampleHz = kSampleHz;
  int stars = 0;
  float timeLeftSeconds = 0.0f;
  std::vector<GhostPose> samples;

  // The most samples a drive of a level with this time limit may hold.
  static std::size_t maxSamples(float timeLimitSeconds);

  // From the first sample to the last.
  float durationSeconds() const;
  // The pose `seconds` after the run's start, between the samples either
  // side; nullopt before the start and after the last sample.
  std::optional<GhostPose> poseAt(float seconds) const;
  // A run with this result is the better one: more stars, or as many with
  // more time left. Any completed run beats no kept drive.
  bool betterThan(const GhostDrive* kept) const;
};
