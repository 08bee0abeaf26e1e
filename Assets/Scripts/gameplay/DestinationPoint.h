#pragma once

#include "platform/core/Behaviour.h"

class GamePlayManager;

// A trigger zone of a level whose own tag gives its role:
// - "Start": a checkpoint of a route. The player's vehicle passing it shows
//   `nextDestination` and hides this zone, leading the player on.
// - "End": a place other vehicles must not reach. A vehicle tagged "Enemy"
//   entering it fails the level 1 s later.
// - "bomb": a mine. The player's vehicle entering it releases `explosion`
//   (held inactive below the zone) into the level and shows it.
// It also carries the steps of the short cut-scenes that end some missions;
// the scene's animation events and trigger bindings call them.
class DestinationPoint : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  GamePlayManager* gpm = nullptr;
  engine::SceneObject* nextDestination = nullptr;
  engine::SceneObject* objHide = nullptr;
  engine::SceneObject* explosion = nullptr;
  bool updateCheck = false;
  bool oneTimeCheck = false;  // Complete has ended the level

  static constexpr float kEnemyFailDelaySeconds = 1.0f;
  static constexpr float kSceneCompleteDelaySeconds = 6.0f;
  static constexpr float kStretcherFadeDelaySeconds = 5.5f;
  static constexpr float kFadeSeconds = 1.0f;
  static constexpr float kKeepOnPeriodSeconds = 9.0f;
  static constexpr const char* kHospitalMessage = "Now Drive to The City Central Hospital";

  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;

  void startGutterScene();
  void startGateScene();
  void startStretcherScene();
  void startFade();
  void returnToGame();
  void Complete();
  void Complete2();
  void Fail();
  void test();

 private:
  void explode();
};
