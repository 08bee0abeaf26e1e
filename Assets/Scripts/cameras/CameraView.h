#pragma once

#include <optional>
#include <set>
#include <string>

#include "Assets/Scripts/cameras/TopDownFraming.h"
#include "Assets/Scripts/hud/LevelGoals.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/ui/ScreenRect.h"

namespace engine {
class SceneObject;
}

class GamePlayManager;

// Chooses how the gameplay camera it sits on shows the level:
// - follow: the chase view of `followRig` (the object a SmoothFollowCSharp
//   places; the camera takes its placement),
// - orbit: round the player's car at `orbitDistance`, turned by dragging
//   the pointer, one or two fingers or by the right stick; two fingers
//   pinching bring it nearer or further, within `orbitMinDistance` and
//   `orbitMaxDistance` (a finger on a UI control or one that came down on
//   the steering wheel is not a drag),
// - top-down: high above, looking straight down on the car and the place it
//   must reach next, low enough to show both inside the part of the screen
//   the `hud` leaves clear.
// The view is the store's "cameraView" (0, 1, 2 in that order; any other
// value is taken as follow, with a warning). It is read every frame, so a
// value written elsewhere (the settings screen, even while paused) applies
// at once; `switchView` (the HUD button, the `switchKey`) turns between the
// top-down view and the player's chase view and writes the store. A change
// glides from the old view to the new over `blendSeconds` of real time.
// The follow and orbit views keep the car in sight: a sphere swept from a
// point `sightHeightMetres` above the car's origin towards the camera stops
// at the first static piece (a solid one, or a trigger tagged "obstacle": a
// wall, a building, a pillar, a parked car; not moving bodies, not the
// zones), and the camera comes in to there, looking at
// the car. Once the way is clear it goes back out at `sightReturnMetresPerSecond`.
// Cameras of higher depth (cut-scenes, the end of a level) still take over,
// and with its object off (a mission's own camera) it does nothing.
class CameraView : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  enum class Mode { Follow = 0, Orbit = 1, TopDown = 2 };
  static constexpr const char* kStoreKeyDescription = "0 follow, 1 orbit, 2 top-down";

  GamePlayManager* gpm = nullptr;
  engine::SceneObject* followRig = nullptr;
  // A drag begun on this control steers; it does not turn the orbit.
  engine::SceneObject* steeringWheel = nullptr;
  // The HUD the top-down view keeps the car and the goal out from under.
  engine::SceneObject* hud = nullptr;
  std::string switchKey = "c";
  float blendSeconds = 0.6f;
  float orbitDistance = 9.0f;
  float orbitMinDistance = 4.0f;
  float orbitMaxDistance = 20.0f;
  float orbitDegreesPerAxisUnit = 3.0f;  // per unit of "Mouse X" / "Mouse Y"
  float orbitStickDegreesPerSecond = 120.0f;
  float orbitMinPitch = 5.0f;
  float orbitMaxPitch = 75.0f;
  float topDownMarginMetres = 6.0f;
  float topDownMinHeightMetres = 16.0f;
  float sightHeightMetres = 1.5f;
  // The swept sphere's radius: how far the camera keeps from what it met.
  float sightClearanceMetres = 0.2f;
  float sightReturnMetresPerSecond = 8.0f;

  // The view in use.
  Mode mode() const { return mode_; }
  // The stored view for a stored value: nullopt for a value that names none.
  static std::optional<Mode> modeFromStored(int value);

  void lateUpdate() override;

  // Top-down, or back from it to the chase view the player was in.
  void switchView();

 private:
  struct Pose {
    engine::Vec3 position{0.0f};
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  void readStoredMode();
  void enter(Mode next);
  // Glides from where the camera is now to the view's pose.
  void startBlend();
  Pose wantedPose(float realSeconds);
  Pose orbitPose(float realSeconds);
  Pose topDownPose();
  // The clear part of the screen the top-down view frames car and goal in.
  engine::ScreenRect topDownArea(const engine::Vec3& car, const engine::Vec3& goal, const engine::Vec2& screen);
  TopDownFraming frameTopDown(const engine::Vec3& car, const engine::Vec3& goal, const engine::Vec2& screen,
                              const engine::ScreenRect& area) const;
  bool dragTurnsOrbit();
  // Turns and pinches the orbit by what the game's fingers did this frame.
  void followFingers();
  Pose currentPose() const;
  // Brings the pose in front of what stands between it and the car; false
  // when nothing does.
  bool keepCarInSight(Pose& pose, float realSeconds);

  Mode mode_ = Mode::Follow;
  Mode chaseMode_ = Mode::Follow;
  std::optional<int> lastStored_;
  std::optional<LevelGoals> goals_;
  std::optional<float> levelHeading_;
  // The goal the top-down view framed last, and how far it may move before
  // the view counts it as a new one.
  std::optional<engine::Vec3> framedGoal_;
  static constexpr float kGoalMovedMetres = 1.0f;
  // The clear part of the screen framed last; another must bring the camera
  // lower by this share before the view moves to it, so it does not swap
  // back and forth between two that frame about as well.
  std::optional<engine::ScreenRect> framedArea_;
  static constexpr float kBetterAreaShare = 0.1f;
  Pose blendFrom_;
  float blendElapsed_ = 0.0f;
  bool blending_ = false;
  float orbitYaw_ = 0.0f;
  float orbitPitch_ = 20.0f;
  bool dragOnWheel_ = false;
  std::set<int> fingersOnWheel_;
  // How far from the car's sight point the camera may be, while it comes
  // back out after an obstruction.
  std::optional<float> sightDistance_;
};
