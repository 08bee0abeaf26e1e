#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace engine {
class Material;
class Rigidbody;
}  // namespace engine

class GamePlayManager;

// A trigger zone in a level that ends the run when the player's vehicle
// enters it; its own tag decides how:
// - "obstacle": the vehicle freezes, the obstacle blinks, the crash sounds
//   and the main camera jolts; the level fails 3 s later, its fail panel
//   naming the obstacle's kind.
// - "End" (the parking spot): the vehicle freezes and the end-of-level
//   camera takes over without the screen layer; the level is complete 4 s
//   later.
// Either way the vehicle stays frozen (kinematic) until the scene is left.
class Obstacles : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  GamePlayManager* gpm = nullptr;
  engine::Material* materialToRender = nullptr;  // the first half of each blink
  engine::Material* objectMaterial = nullptr;    // its own, taken when it starts
  bool isAnimator = false;                       // moved by an animator on itself or a parent; a touch stops it
  // What it is ("cone", "wall", "car", ...), for the fail panel's line (TouchReason).
  std::string kind;

  static constexpr float kFailDelaySeconds = 3.0f;
  static constexpr float kCompleteDelaySeconds = 4.0f;
  static constexpr float kBlinkHalfSeconds = 0.5f;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;

  // The two halves of the blink; each schedules the other.
  void changeMaterial();
  void changeMaterial2();
  void LevelFail();
  void Complete();

 private:
  void touchedByPlayer(engine::Collider& other);
  void parkedByPlayer(engine::Collider& other);
  void freeze(engine::Collider& vehicle);
  void joltCamera();
  void stopAnimation();
  void setOwnMaterial(engine::Material* material);
};
