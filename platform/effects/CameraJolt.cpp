#include "platform/effects/CameraJolt.h"

#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace engine {

namespace {
using Reg = Registration<CameraJolt>;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void CameraJolt::registerType() {
  Reg("CameraJolt",
      {Reg::field("amplitudeMetres", &CameraJolt::amplitudeMetres),
       Reg::field("cyclesPerSecond", &CameraJolt::cyclesPerSecond), Reg::field("seconds", &CameraJolt::seconds)},
      {Reg::method("jolt", &CameraJolt::jolt)});
}

void CameraJolt::jolt() {
  elapsed_ = 0.0f;
  shaking_ = true;
}

Vec2 CameraJolt::offsetAt(float elapsedSeconds) const {
  if (elapsedSeconds < 0.0f || elapsedSeconds >= seconds || seconds <= 0.0f) return Vec2(0.0f);
  // Dies away linearly to nothing at the end, so the last frame lands at rest.
  const float strength = amplitudeMetres * (1.0f - elapsedSeconds / seconds);
  const float phase = kTwoPi * cyclesPerSecond * elapsedSeconds;
  // Up and down at another pace than side to side, so it shakes rather than swings on a line.
  return {strength * std::sin(phase), 0.6f * strength * std::sin(1.37f * phase + 1.0f)};
}

void CameraJolt::lateUpdate() {
  if (!shaking_) return;
  // Nobody has placed the object since the last shake frame: shake round
  // where it stood then.
  if (transform().position() != written_) rest_ = transform().position();
  elapsed_ += world().time().deltaSeconds;
  const Vec2 offset = offsetAt(elapsed_);
  shaking_ = elapsed_ < seconds;
  written_ = rest_ + transform().right() * offset.x + transform().up() * offset.y;
  transform().setPosition(written_);
}

}  // namespace engine
