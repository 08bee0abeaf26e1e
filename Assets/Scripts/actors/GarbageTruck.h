#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

class GamePlayManager;
class MyWayPoint;

// A mission vehicle whose lifting arm empties a bin in a timed sequence
// (pickUpGarbage, started by the scene): the bin hangs from `hooks` while
// the truck's animator plays "isPick" and then "isDrop"; 15.3 s after the
// start the player gets the vehicle and the view back. On level 1 the level
// then completes; from level 4 on the first pick-up of a run opens
// `nextDestination` and the second completes the level. CivilianReturn
// walks `civilian` back along its path and hides it. Every collision with
// traffic ("Enemy") takes 3 s off the countdown.
class GarbageTruck : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  GamePlayManager* gpm = nullptr;
  engine::SceneObject* civilian = nullptr;
  engine::SceneObject* trashCan = nullptr;
  engine::SceneObject* hooks = nullptr;
  engine::SceneObject* truckBody = nullptr;
  engine::SceneObject* garbage = nullptr;
  engine::SceneObject* nextDestination = nullptr;

  static constexpr float kPickSeconds = 7.0f;
  static constexpr float kDropSeconds = 7.0f;
  static constexpr float kFadeSeconds = 1.3f;
  static constexpr float kCompleteDelaySeconds = 1.5f;
  static constexpr float kCivilianSetOffSeconds = 0.5f;
  static constexpr float kCivilianWalkSeconds = 4.5f;
  static constexpr float kTrafficPenaltySeconds = 3.0f;

  void onCollisionEnter(const engine::Collision& collision) override;

  void pickUpGarbage();
  void dropGarbage();
  void startFade();
  void returnToGame();
  void CivilianReturn();
  void CivilianReturn2();
  void CivilianReturn3();
  void Complete();
  void Fail();

 private:
  void setTruckBool(const char* name);
  void handBackVehicle();
  void finishObjective();
  MyWayPoint* civilianMover() const;
};
