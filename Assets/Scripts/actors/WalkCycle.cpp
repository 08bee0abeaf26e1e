#include "Assets/Scripts/actors/WalkCycle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<WalkCycle>;

// A move faster than this in one frame is the figure being put somewhere, not a walk.
constexpr float kFastestWalkMetresPerSecond = 10.0f;
// The swing follows the speed within about a quarter of a second.
constexpr float kSwingChangePerSecond = 4.0f;
constexpr float kArmShare = 0.75f;
constexpr float kKneeDegrees = 40.0f;
constexpr float kElbowDegrees = 18.0f;
}  // namespace

void WalkCycle::registerType() {
  Reg("WalkCycle", {Reg::field("leftLeg", &WalkCycle::leftLeg), Reg::field("rightLeg", &WalkCycle::rightLeg),
                    Reg::field("leftArm", &WalkCycle::leftArm), Reg::field("rightArm", &WalkCycle::rightArm),
                    Reg::field("stride", &WalkCycle::strideMetres), Reg::field("swingDegrees", &WalkCycle::swingDegrees),
                    Reg::field("fullSwingSpeed", &WalkCycle::fullSwingSpeed)});
}

void WalkCycle::start() { lastPosition_ = transform().position(); }

void WalkCycle::update() {
  const float dt = world().time().deltaSeconds;
  const engine::Vec3 position = transform().position();
  const engine::Vec3 moved = position - lastPosition_;
  lastPosition_ = position;
  if (dt <= 0.0f) return;
  float metres = std::hypot(moved.x, moved.z);
  if (metres > kFastestWalkMetresPerSecond * dt) metres = 0.0f;
  const float wanted = fullSwingSpeed > 0.0f ? std::clamp(metres / dt / fullSwingSpeed, 0.0f, 1.0f) : 0.0f;
  const float step = kSwingChangePerSecond * dt;
  swing_ = std::clamp(wanted, swing_ - step, swing_ + step);
  if (strideMetres > 0.0f) phase_ = std::fmod(phase_ + metres / strideMetres * glm::two_pi<float>(), glm::two_pi<float>());
  pose();
}

// A positive turn about x swings a hanging limb backwards.
void WalkCycle::pose() {
  const float s = std::sin(phase_);
  const float leg = swingDegrees * swing_ * s;
  const auto swingLimb = [&](const std::string& path, float degrees, float bendDegrees) {
    engine::Transform* upper = transform().find(path);
    if (!upper) return;
    upper->setLocalEulerAngles({degrees, 0.0f, 0.0f});
    if (upper->childCount() > 0) upper->child(0)->setLocalEulerAngles({bendDegrees, 0.0f, 0.0f});
  };
  // Legs bend at the knee while they swing back; forearms stay a little forward while walking.
  swingLimb(leftLeg, leg, kKneeDegrees * swing_ * std::max(s, 0.0f));
  swingLimb(rightLeg, -leg, kKneeDegrees * swing_ * std::max(-s, 0.0f));
  swingLimb(leftArm, -leg * kArmShare, -kElbowDegrees * swing_);
  swingLimb(rightArm, leg * kArmShare, -kElbowDegrees * swing_);
}
