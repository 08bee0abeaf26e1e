#include "Assets/Scripts/hud/SensorRefresh.h"

#include <cmath>

namespace {
constexpr float kStillMetres = 0.01f;
// The cosine of half of a quarter degree: two unit quaternions closer than
// this (by their dot product) turn a point 2.5 m out by under a centimetre.
constexpr float kStillTurnCosine = 0.99999976f;
}  // namespace

bool SensorRefresh::due(const engine::Vec3& position, const engine::Quat& rotation, float deltaSeconds) {
  if (last_) {
    last_->sinceSeconds += deltaSeconds;
    const bool still = glm::length(position - last_->position) <= kStillMetres &&
                       std::abs(glm::dot(rotation, last_->rotation)) >= kStillTurnCosine;
    if (still && last_->sinceSeconds < kStillIntervalSeconds) return false;
  }
  last_ = Pose{position, rotation, 0.0f};
  return true;
}
