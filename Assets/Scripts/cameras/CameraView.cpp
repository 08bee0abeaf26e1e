/*
 * Builds one camera pose per frame in lateUpdate: the stored mode is read, that mode's pose
 * computed, mixed with the pose a glide began from, brought in front of obstructions, and only
 * then written to the transform. The order matters, because until that write the transform still
 * holds the last shown pose, which startBlend captures and the pose functions fall back to. Mode
 * changes from the store and from switchView both go through enter, which starts the glide; the
 * first read sets the mode directly. The top-down path rates each clear screen area by the camera
 * height it would need and leaves the last one only for a clearly better one.
 */
#include "Assets/Scripts/cameras/CameraView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Assets/Scripts/cameras/TopDownFraming.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/hud/HudFreeArea.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/bodies/PhysicsSystem.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/TouchGesture.h"
#include "platform/log/Log.h"
#include "platform/math/EulerAngles.h"
#include "platform/render/Camera.h"
#include "platform/store/WorldStore.h"
#include "platform/ui/ScreenRect.h"

namespace {
using Reg = engine::Registration<CameraView>;

// The half-pixel tolerance keeps rounding in a freshly computed layout from making the framed area
// count as gone.
bool sameRect(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  constexpr float kPx = 0.5f;
  return std::abs(a.x - b.x) < kPx && std::abs(a.y - b.y) < kPx && std::abs(a.width - b.width) < kPx &&
         std::abs(a.height - b.height) < kPx;
}

// Eases in and out, so a change of view neither jerks away nor lands hard.
float smoothStep(float t) {
  // Without the clamp a frame that overshoots the end would swing back: at t = 1.5 the cubic gives
  // 2.25 * 0 = 0, the start of the glide.
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

void CameraView::registerType() {
  Reg("CameraView",
      {Reg::field("gpm", &CameraView::gpm), Reg::field("followRig", &CameraView::followRig),
       Reg::field("steeringWheel", &CameraView::steeringWheel), Reg::field("hud", &CameraView::hud),
       Reg::field("switchKey", &CameraView::switchKey),
       Reg::field("blendSeconds", &CameraView::blendSeconds), Reg::field("orbitDistance", &CameraView::orbitDistance),
       Reg::field("orbitMinDistance", &CameraView::orbitMinDistance),
       Reg::field("orbitMaxDistance", &CameraView::orbitMaxDistance),
       Reg::field("orbitDegreesPerAxisUnit", &CameraView::orbitDegreesPerAxisUnit),
       Reg::field("orbitStickDegreesPerSecond", &CameraView::orbitStickDegreesPerSecond),
       Reg::field("orbitMinPitch", &CameraView::orbitMinPitch), Reg::field("orbitMaxPitch", &CameraView::orbitMaxPitch),
       Reg::field("topDownMarginMetres", &CameraView::topDownMarginMetres),
       Reg::field("topDownMinHeightMetres", &CameraView::topDownMinHeightMetres),
       Reg::field("sightHeightMetres", &CameraView::sightHeightMetres),
       Reg::field("sightClearanceMetres", &CameraView::sightClearanceMetres),
       Reg::field("sightReturnMetresPerSecond", &CameraView::sightReturnMetresPerSecond)},
      {Reg::method("switchView", &CameraView::switchView)});
}

std::optional<CameraView::Mode> CameraView::modeFromStored(int value) {
  // The range test relies on the enumerators being contiguous, with Follow lowest and TopDown
  // highest; a mode added outside that range needs the bounds moved.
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
  // Has to come before the test of blending_, since the top-down pose may itself start a glide,
  // which then applies from this same frame.
  Pose pose = wantedPose(realSeconds);
  if (blending_) {
    blendElapsed_ += realSeconds;
    // A blendSeconds of 0 ends the glide at once instead of dividing by zero. With 0.6, a frame
    // 0.15 s in has t = 0.25 before easing and about 0.156 after it.
    const float t = blendSeconds > 0.0f ? smoothStep(blendElapsed_ / blendSeconds) : 1.0f;
    pose.position = glm::mix(blendFrom_.position, pose.position, t);
    pose.rotation = glm::slerp(blendFrom_.rotation, pose.rotation, t);
    blending_ = t < 1.0f;
  }
  // Forgetting the distance here lets a later chase view start from what is clear then, not from
  // an old obstruction.
  if (mode_ == Mode::TopDown) sightDistance_.reset();
  const bool movedIn = mode_ != Mode::TopDown && keepCarInSight(pose, realSeconds);
  transform().setPosition(pose.position);
  transform().setRotation(pose.rotation);
  // Moving in slides the camera towards a point above the car, so the mode's rotation no longer
  // aims at the car. A true movedIn also guarantees that gpm and its player are set.
  if (movedIn) transform().lookAt(gpm->player->transform().position());
}

bool CameraView::keepCarInSight(Pose& pose, float realSeconds) {
  engine::PhysicsSystem* physics = world().findSystem<engine::PhysicsSystem>();
  if (!physics || !gpm || !gpm->player || !gpm->player->activeInHierarchy()) return false;
  const engine::Vec3 sightPoint = gpm->player->transform().position() + engine::kWorldUp * sightHeightMetres;
  const engine::Vec3 toCamera = pose.position - sightPoint;
  const float wanted = glm::length(toCamera);
  // Written as negated comparisons so that a NaN distance is rejected too. Past this line wanted
  // is above zero, which the division further down needs.
  if (!(wanted > sightClearanceMetres) || !(sightClearanceMetres > 0.0f)) return false;
  // Obstacles are triggers (touching one ends the run), yet to the eye they
  // are walls, pillars and parked cars like any solid piece.
  const auto isObstacle = [this](std::uint64_t colliderId) {
    const engine::Component* collider = world().findComponent(colliderId);
    return collider && collider->object().compareTag("obstacle");
  };
  const auto hit = physics->physics().sphereCastStatic(sightPoint, toCamera, sightClearanceMetres, wanted, isObstacle);
  // Example with 8 m/s and a 0.02 s frame: a camera held at 3 m with 9 m clear may go out to 3.16
  // m, while an obstacle at 2 m brings it to 2 m at once. With no distance held yet, the clear
  // distance is taken in full.
  const float clear = hit ? hit->distanceMetres : wanted;
  // In at once, so the car is never hidden; out gently, so passing a pillar
  // does not make the view jump back and forth.
  const float allowed = std::min(clear, sightDistance_.value_or(clear) + sightReturnMetresPerSecond * realSeconds);
  if (allowed >= wanted) {
    sightDistance_.reset();
    return false;
  }
  sightDistance_ = allowed;
  pose.position = sightPoint + toCamera * (allowed / wanted);
  return true;
}

void CameraView::readStoredMode() {
  const int stored = engine::WorldStore::of(world()).getInt(GameConstants::cameraView, static_cast<int>(Mode::Follow));
  // The raw number is compared, not the mode, so an invalid value such as 7 warns once and not on
  // every frame.
  if (lastStored_ == stored) return;
  const bool firstRead = !lastStored_;
  lastStored_ = stored;
  std::optional<Mode> next = modeFromStored(stored);
  if (!next) {
    engine::Log::shared().warning("the store's \"" + GameConstants::cameraView + "\" holds " + std::to_string(stored) +
                                  ", which is no camera view (" + kStoreKeyDescription + "); the follow camera is used");
    next = Mode::Follow;
  }
  // Remembered for switchView: from orbit it goes to top-down and then back to orbit. A level that
  // starts in top-down goes back to follow.
  if (*next != Mode::TopDown) chaseMode_ = *next;
  if (firstRead) {
    mode_ = *next;  // the level starts in it, nothing to glide from
    // mode_ is already Orbit here, so enter only takes the orbit angles from the camera's
    // placement and returns before it starts a glide.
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
  // Marks the value as already handled, so the next readStoredMode does not take this write for a
  // change made elsewhere.
  lastStored_ = static_cast<int>(next);
  enter(next);
}

void CameraView::enter(Mode next) {
  if (next == Mode::Orbit && gpm && gpm->player) {
    // Start turning from where the camera looks at the car from now.
    const engine::Vec3 look = gpm->player->transform().position() - transform().position();
    // With the camera practically on the car there is no direction to normalise, so the previous
    // angles stay.
    if (glm::length(look) > 1e-3f) {
      const engine::Vec3 dir = glm::normalize(look);
      orbitYaw_ = glm::degrees(std::atan2(dir.x, dir.z));
      // Positive pitch looks down: a camera 10 m behind and 10 m above the car gives 45 degrees.
      // The inner clamp keeps rounding from pushing asin out of its domain, which would yield NaN.
      orbitPitch_ = std::clamp(glm::degrees(std::asin(std::clamp(-dir.y, -1.0f, 1.0f))), orbitMinPitch, orbitMaxPitch);
    }
  }
  if (next == mode_) return;
  startBlend();
  mode_ = next;
}

void CameraView::startBlend() {
  // A glide started during another one begins at the partly blended pose, so the picture does not
  // jump.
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
  // Decided only at the press and kept while the pointer is held, so a drag that slides off the
  // wheel still does not turn the orbit.
  if (input.pointerPressed()) {
    const engine::Vec2 screen = input.screenSize();
    dragOnWheel_ = steeringWheel && steeringWheel->activeInHierarchy() &&
                   engine::layoutRect(*steeringWheel, screen.x, screen.y).contains(input.pointerPosition());
  }
  return input.pointerHeld() && !dragOnWheel_;
}

// A finger's pixels turn the orbit as far as the pointer's do.
void CameraView::followFingers() {
  const engine::Input& input = world().input();
  const engine::Vec2 screen = input.screenSize();
  // A finger that slides off the wheel stays in the set; its id leaves once the touch is gone.
  std::erase_if(fingersOnWheel_, [&](int id) { return !input.touch(id); });
  const bool wheelShown = steeringWheel && steeringWheel->activeInHierarchy();
  for (const auto& [id, finger] : input.touches()) {
    if (!finger.pressed) continue;
    if (wheelShown && engine::layoutRect(*steeringWheel, screen.x, screen.y).contains(finger.position))
      fingersOnWheel_.insert(id);
    else
      fingersOnWheel_.erase(id);
  }
  const engine::TouchGesture gesture = engine::TouchGesture::of(input, fingersOnWheel_);
  orbitYaw_ += gesture.dragPixels.x * engine::Input::kAxisPerPixel * orbitDegreesPerAxisUnit;
  // Added, where orbitPose subtracts "Mouse Y", because the two count the vertical in opposite
  // senses.
  orbitPitch_ += gesture.dragPixels.y * engine::Input::kAxisPerPixel * orbitDegreesPerAxisUnit;
  // A scale of 1.5 brings 9 m to 6 m; a scale of 3 would give 3 m and stops at the 4 m minimum.
  // The test avoids dividing by zero.
  if (gesture.pinchScale > 0.0f)
    orbitDistance = std::clamp(orbitDistance / gesture.pinchScale, orbitMinDistance, orbitMaxDistance);
}

CameraView::Pose CameraView::orbitPose(float realSeconds) {
  if (!gpm || !gpm->player) return currentPose();
  engine::Input& input = world().input();
  if (dragTurnsOrbit()) {
    orbitYaw_ += input.getAxis("Mouse X") * orbitDegreesPerAxisUnit;
    orbitPitch_ -= input.getAxis("Mouse Y") * orbitDegreesPerAxisUnit;
  }
  followFingers();
  orbitYaw_ += input.getAxis("Look X") * orbitStickDegreesPerSecond * realSeconds;
  orbitPitch_ -= input.getAxis("Look Y") * orbitStickDegreesPerSecond * realSeconds;
  // Wrapping and limiting come after pointer, fingers and stick have all been added, so their sum
  // obeys the pitch limits.
  orbitYaw_ = engine::EulerAngles::wrap360(orbitYaw_);
  orbitPitch_ = std::clamp(orbitPitch_, orbitMinPitch, orbitMaxPitch);
  const engine::Quat rotation = engine::EulerAngles::toRotation({orbitPitch_, orbitYaw_, 0.0f});
  // At yaw 0, pitch 30 and distance 9 the camera sits 4.5 m above the car's origin and about 7.8 m
  // behind it along z.
  return {gpm->player->transform().position() + rotation * engine::Vec3(0.0f, 0.0f, -orbitDistance), rotation};
}

CameraView::Pose CameraView::topDownPose() {
  if (!gpm || !gpm->player || !gpm->player->activeInHierarchy()) return currentPose();
  const engine::Vec3 car = gpm->player->transform().position();
  // Looked up again on each call until goals are found, then kept. Without a goal the car stands
  // in for it and is framed alone.
  if (!goals_) goals_ = LevelGoals::ofPlayedLevel(gpm->lm);
  const engine::Vec3 goal = goals_ ? goals_->current(world(), car).value_or(car) : car;
  // A new goal (a checkpoint passed) reframes the view: glide there too.
  if (framedGoal_ && glm::length(goal - *framedGoal_) > kGoalMovedMetres && !blending_) startBlend();
  // Updated on every call, so the test above measures movement since the last one: a goal that
  // creeps along starts no glide, one that jumps over a metre does.
  framedGoal_ = goal;
  const engine::Vec2 screen = world().input().screenSize();
  const TopDownFraming framing = frameTopDown(car, goal, screen, topDownArea(car, goal, screen));
  return {framing.position, framing.rotation};
}

TopDownFraming CameraView::frameTopDown(const engine::Vec3& car, const engine::Vec3& goal, const engine::Vec2& screen,
                                        const engine::ScreenRect& area) const {
  const auto* camera = object().getComponent<engine::Camera>();
  // Rating an area and placing the camera both use this call, so areas are compared by the height
  // the camera would really take.
  return TopDownFraming::frame(car, goal, levelHeading_.value_or(0.0f), camera ? camera->fieldOfViewDegrees : 60.0f,
                               screen, area, topDownMarginMetres, topDownMinHeightMetres);
}

engine::ScreenRect CameraView::topDownArea(const engine::Vec3& car, const engine::Vec3& goal, const engine::Vec2& screen) {
  const engine::ScreenRect whole{0.0f, 0.0f, screen.x, screen.y};
  const std::vector<engine::ScreenRect> areas =
      hud ? HudFreeArea::clearRects(HudFreeArea::elementRects(*hud, screen), screen) : std::vector{whole};
  const auto heightIn = [&](const engine::ScreenRect& area) { return frameTopDown(car, goal, screen, area).heightMetres; };
  std::optional<engine::ScreenRect> best;
  float bestHeight = std::numeric_limits<float>::infinity();
  bool framedStillClear = false;
  for (const engine::ScreenRect& area : areas) {
    if (framedArea_ && sameRect(area, *framedArea_)) framedStillClear = true;
    const float height = heightIn(area);
    if (height < bestHeight) {
      best = area;
      bestHeight = height;
    }
  }
  if (!best) best = whole;
  // Example: if the framed area needs 40 m, it is kept against one needing 37 m, as 40 * 0.9 = 36
  // is not above 37, and given up for one needing 35 m.
  if (framedStillClear && heightIn(*framedArea_) * (1.0f - kBetterAreaShare) <= bestHeight) return *framedArea_;
  // The first framing has no earlier area to glide from, and a running glide is not restarted; it
  // simply heads for the new pose.
  if (framedArea_ && !blending_) startBlend();
  framedArea_ = best;
  return *best;
}
