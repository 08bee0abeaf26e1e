/*
 * Moves a chase camera in lateUpdate by reading its present yaw and height from the transform,
 * closing part of the gap to the target's, and rebuilding the position from the result. The yaw
 * closes by a plain fraction of the gap or through springTowards, which carries its speed between
 * frames in headingRate_.
 */
#include "Assets/Scripts/cameras/SmoothFollowCSharp.h"

#include <algorithm>
#include <cmath>

#include "platform/math/EulerAngles.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<SmoothFollowCSharp>;

// The gap from `from` to `to` taken the short way round, in (-180, 180].
float shortestTurn(float from, float to) {
  float delta = to - from;
  // From 350 to 10 the difference of -340 becomes 20; from 10 to 350 it stays 340 here and is
  // returned as -20.
  delta = std::clamp(delta - 360.0f * std::floor(delta / 360.0f), 0.0f, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
}  // namespace

void SmoothFollowCSharp::registerType() {
  Reg("SmoothFollowCSharp", {Reg::field("target", &SmoothFollowCSharp::target),
                                              Reg::field("distance", &SmoothFollowCSharp::distance),
                                              Reg::field("height", &SmoothFollowCSharp::height),
                                              Reg::field("heightDamping", &SmoothFollowCSharp::heightDamping),
                                              Reg::field("rotationDamping", &SmoothFollowCSharp::rotationDamping),
                                              Reg::field("rotationSmoothSeconds", &SmoothFollowCSharp::rotationSmoothSeconds)});
}

void SmoothFollowCSharp::lateUpdate() {
  if (!target) return;
  const engine::Vec3 targetPosition = target->transform().position();
  const float wantedAngle = target->transform().eulerAngles().y;
  const float wantedHeight = targetPosition.y + height;
  float angle = transform().eulerAngles().y;
  float h = transform().position().y;

  const float dt = world().time().deltaSeconds;
  if (std::isfinite(rotationSmoothSeconds) && rotationSmoothSeconds > 0.0f) {
    angle = springTowards(angle, wantedAngle, dt);
  } else {
    // Cleared so that a spring switched on later starts from rest.
    headingRate_ = 0.0f;
    // At a damping of 3 a 0.02 s frame closes 6% of the gap; the clamp stops a frame longer than a
    // third of a second from overshooting.
    angle += shortestTurn(angle, wantedAngle) * clamp01(rotationDamping * dt);
  }
  h += (wantedHeight - h) * clamp01(heightDamping * dt);

  const engine::Vec3 behind = engine::EulerAngles::angleAxis(angle, engine::kWorldUp) * engine::kWorldForward;
  engine::Vec3 position = targetPosition - behind * distance;
  position.y = h;
  transform().setPosition(position);
  transform().lookAt(targetPosition);
}

// The exact step of x'' = -w^2 x - 2 w x' for the gap x to a heading held
// for the frame, so any frame time is stable and a paused frame changes nothing.
float SmoothFollowCSharp::springTowards(float angle, float wantedAngle, float dtSeconds) {
  const float omega = 1.0f / rotationSmoothSeconds;
  // Signed as angle minus heading: 350 against 10 gives -20. With a zero dt the result is then 10
  // - 20 = -10, the same direction as 350.
  const float gap = -shortestTurn(angle, wantedAngle);
  const float decay = std::exp(-omega * dtSeconds);
  const float drift = (headingRate_ + omega * gap) * dtSeconds;
  // drift must already hold the old rate's contribution, as this line overwrites the rate.
  headingRate_ = (headingRate_ - omega * drift) * decay;
  return wantedAngle + (gap + drift) * decay;
}
