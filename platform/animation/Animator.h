#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Behaviour.h"

namespace engine {

enum class IKGoal { RightHand };

// Plays keyframe clips chosen by bool parameters, at a playback speed, and
// runs an inverse-kinematics pass after the frame's late updates in which the
// behaviours of its object may set the right-hand goal. The goal then bends
// the right arm (three bones named by their paths below the animator's
// object) so that the hand moves that weight of the way from its animated
// place to the goal; the next frame starts again from the animated pose.
class Animator : public Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  std::vector<AnimationClip> clips;
  // Parameters and their starting values.
  std::map<std::string, bool> parameters;
  float speed = 1.0f;
  bool ikPass = false;
  // Advance on the physics step instead of each frame: an animated collider
  // then moves only together with the physics, so a touch it makes is found
  // in the step that moved it, before the frame is drawn.
  bool animatePhysics = false;
  std::string rightUpperArm;
  std::string rightLowerArm;
  std::string rightHand;

  void setBool(const std::string& name, bool value);
  // setBool for scene bindings, which hand over one argument: a trigger
  // zone or an event that starts a cut-scene's clip.
  void setTrue(const std::string& name);
  void setFalse(const std::string& name);
  bool getBool(const std::string& name) const;
  const AnimationClip* currentClip() const;
  float stateTimeSeconds() const { return stateTime_; }
  // The clip the parameters' present values choose (the one that plays from
  // the next step), or null.
  const AnimationClip* chosenClip() const;
  // Puts the clip's tracks at `tSeconds` of it, as playing would, without
  // raising its events or moving the state time: for looking at a pose.
  void pose(const AnimationClip& clip, float tSeconds) { apply(clip, tSeconds); }

  void setIKPositionWeight(IKGoal goal, float weight);
  void setIKPosition(IKGoal goal, const Vec3& worldPosition);
  float ikPositionWeight() const { return ikWeight_; }
  const Vec3& ikPosition() const { return ikPosition_; }

  void update() override;
  void fixedUpdate() override;
  void lateUpdate() override;

 private:
  void advance(float deltaSeconds);
  int chooseClip() const;
  void apply(const AnimationClip& clip, float t);
  void reachWithRightHand();
  void restoreAnimatedArm();

  int current_ = -1;
  float stateTime_ = 0.0f;
  float ikWeight_ = 0.0f;
  Vec3 ikPosition_{0.0f};
  // The arm's local rotations before the last IK bend, by bone path, put
  // back before the next frame's animation so that bends never pile up.
  std::vector<std::pair<std::string, Quat>> animatedArm_;
};

}  // namespace engine
