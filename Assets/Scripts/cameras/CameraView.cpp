#include "Assets/Scripts/cameras/CameraView.h"

#include <algorithm>
#include <cmath>

#include "Assets/Scripts/cameras/TopDownFraming.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/EulerAngles.h"
#include "platform/render/Camera.h"
#include "platform/store/WorldStore.h"
#include "platform/ui/ScreenRect.h"

namespace {
using Reg = engine::Registration<CameraView>;

// Eases in and out, so a change of view neither jerks away nor lands hard.
float smoothStep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

void CameraView::registerType() {
  Reg("CameraView",
      {Reg::field("gpm", &CameraView::gpm), Reg::field("followRig", &CameraView::followRig),
       Reg::field("steeringWheel", &CameraView::steeringWheel), Reg::field("switchKey", &CameraView::switchKey),
       Reg::field("blendSeconds", &CameraView::blendSeconds), Reg::field("orbitDistance", &CameraView::orbitDistance),
       Reg::field("orbitDegreesPerAxisUnit", &CameraView::orbitDegreesPerAxisUnit),
       Reg::field("orbitStickDegreesPerSecond", &CameraView::orbitStickDegreesPerSecond),
       Reg::field("orbitMinPitch", &CameraView::orbitMinPitch), Reg::field("orbitMaxPitch", &CameraView::orbitMaxPitch),
       Reg::field("topDownMarginMetres", &CameraView::topDownMarginMetres),
       Reg::field("topDownMinHeightMetres", &CameraView::topDownMinHeightMetres),
       Reg::field("topDownReservedTopFraction", &CameraView::topDownReservedTopFraction)},
      {Reg::method("switchView", &CameraView::switchView)});
}

std::optional<CameraView::Mode> CameraView::modeFromStored(int value) {
  if (value < static_cast<int>(Mode::Follow) || value > static_cast<int>(Mode::TopDown)) return std::nullopt;
  return static_cast<Mode>(value);
}

void CameraView::lateUpdate() {
  // The top-down view keeps the heading the car starts the level with, so
  // the map does not spin while the car turns.
  if (!levelHeading_ && gpm && gpm->player && gpm->player->activeInHierarchy())
    levelHeading_ = gpm->player->transform().eulerAngles().y;
  readStoredMode();
  if (!switchKey.empty() && world().input().getKeyDown(switchKey)) switchView();
  const float realSeconds = world().time().realDeltaSeconds;
  Pose pose = wantedPose(realSeconds);
  if (blending_) {
    blendElapsed_ += realSeconds;
    const float t = blendSeconds > 0.0f ? smoothStep(blendElapsed_ / blendSeconds) : 1.0f;
    pose.position = glm::mix(blendFrom_.position, pose.position, t);
    pose.rotation = glm::slerp(blendFrom_.rotation, pose.rotation, t);
    blending_ = t < 1.0f;
  }
  transform().setPosition(pose.position);
  transform().setRotation(pose.rotation);
}

void CameraView::readStoredMode() {
  const int stored = engine::WorldStore::of(world()).getInt(GameConstants::cameraView, static_cast<int>(Mode::Follow));
  if (lastStored_ == stored) return;
  const bool firstRead = !lastStored_;
  lastStored_ = stored;
  std::optional<Mode> next = modeFromStored(stored);
  if (!next) {
    engine::Log::shared().warning("the store's \"" + GameConstants::cameraView + "\" holds " + std::to_string(stored) +
                                  ", which is no camera view (" + kStoreKeyDescription + "); the follow camera is used");
    next = Mode::Follow;
  }
  if (*next != Mode::TopDown) chaseMode_ = *next;
  if (firstRead) {
    mode_ = *next;  // the level starts in it, nothing to glide from
    if (mode_ == Mode::Orbit) enter(Mode::Orbit);
    blending_ = false;
    return;
  }
  enter(*next);
}

void CameraView::switchView() {
  if (gpm && gpm->adCheck) return;
  const Mode next = mode_ == Mode::TopDown ? chaseMode_ : Mode::TopDown;
  engine::Store& store = engine::WorldStore::of(world());
  store.setInt(GameConstants::cameraView, static_cast<int>(next));
  store.save();
  lastStored_ = static_cast<int>(next);
  enter(next);
}

void CameraView::enter(Mode next) {
  if (next == Mode::Orbit && gpm && gpm->player) {
    // Start turning from where the camera looks at the car from now.
    const engine::Vec3 look = gpm->player->transform().position() - transform().position();
    if (glm::length(look) > 1e-3f) {
      const engine::Vec3 dir = glm::normalize(look);
      orbitYaw_ = glm::degrees(std::atan2(dir.x, dir.z));
      orbitPitch_ = std::clamp(glm::degrees(std::asin(std::clamp(-dir.y, -1.0f, 1.0f))), orbitMinPitch, orbitMaxPitch);
    }
  }
  if (next == mode_) return;
  startBlend();
  mode_ = next;
}

void CameraView::startBlend() {
  blendFrom_ = currentPose();
  blendElapsed_ = 0.0f;
  blending_ = true;
}

CameraView::Pose CameraView::currentPose() const { return {transform().position(), transform().rotation()}; }

CameraView::Pose CameraView::wantedPose(float realSeconds) {
  switch (mode_) {
    case Mode::Orbit: return orbitPose(realSeconds);
    case Mode::TopDown: return topDownPose();
    case Mode::Follow: break;
  }
  return followRig ? Pose{followRig->transform().position(), followRig->transform().rotation()} : currentPose();
}

bool CameraView::dragTurnsOrbit() {
  const engine::Input& input = world().input();
  if (input.pointerPressed()) {
    const engine::Vec2 screen = input.screenSize();
    dragOnWheel_ = steeringWheel && steeringWheel->activeInHierarchy() &&
                   engine::layoutRect(*steeringWheel, screen.x, screen.y).contains(input.pointerPosition());
  }
  return input.pointerHeld() && !dragOnWheel_;
}

CameraView::Pose CameraView::orbitPose(float realSeconds) {
  if (!gpm || !gpm->player) return currentPose();
  engine::Input& input = world().input();
  if (dragTurnsOrbit()) {
    orbitYaw_ += input.getAxis("Mouse X") * orbitDegreesPerAxisUnit;
    orbitPitch_ -= input.getAxis("Mouse Y") * orbitDegreesPerAxisUnit;
  }
  orbitYaw_ += input.getAxis("Look X") * orbitStickDegreesPerSecond * realSeconds;
  orbitPitch_ -= input.getAxis("Look Y") * orbitStickDegreesPerSecond * realSeconds;
  orbitYaw_ = engine::EulerAngles::wrap360(orbitYaw_);
  orbitPitch_ = std::clamp(orbitPitch_, orbitMinPitch, orbitMaxPitch);
  const engine::Quat rotation = engine::EulerAngles::toRotation({orbitPitch_, orbitYaw_, 0.0f});
  return {gpm->player->transform().position() + rotation * engine::Vec3(0.0f, 0.0f, -orbitDistance), rotation};
}

CameraView::Pose CameraView::topDownPose() {
  if (!gpm || !gpm->player || !gpm->player->activeInHierarchy()) return currentPose();
  const engine::Vec3 car = gpm->player->transform().position();
  if (!goals_) goals_ = LevelGoals::ofPlayedLevel(gpm->lm);
  const engine::Vec3 goal = goals_ ? goals_->current(world(), car).value_or(car) : car;
  // A new goal (a checkpoint passed) reframes the view: glide there too.
  if (framedGoal_ && glm::length(goal - *framedGoal_) > kGoalMovedMetres && !blending_) startBlend();
  framedGoal_ = goal;
  const engine::Vec2 screen = world().input().screenSize();
  const auto* camera = object().getComponent<engine::Camera>();
  const TopDownFraming framing =
      TopDownFraming::frame(car, goal, levelHeading_.value_or(0.0f), camera ? camera->fieldOfViewDegrees : 60.0f,
                            screen.x / std::max(screen.y, 1.0f), topDownMarginMetres, topDownMinHeightMetres,
                            topDownReservedTopFraction);
  return {framing.position, framing.rotation};
}
