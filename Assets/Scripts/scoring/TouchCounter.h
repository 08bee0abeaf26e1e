#pragma once

#include "platform/core/Behaviour.h"

// On the player's car: counts the bumps that do not end the run into
// GameConstants::hitCount (which the level start clears). A bump is the car
// entering a trigger tagged "kerb" (mounting the lot's kerb) or its body
// running into something solid; what the car drives on, touched by the
// underside of its body, is no bump. Once the car is held (kinematic) at the
// end of a run nothing more counts, and a bump within `settleSeconds` of the
// last one is the same bump rattling on.
class TouchCounter : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  static constexpr const char* kKerbTag = "kerb";

  float settleSeconds = 0.5f;
  // Contacts this close above the bottom of the car's body box are the
  // ground or a ramp under the car.
  float underbodyMetres = 0.1f;

  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;

 private:
  bool held() const;
  bool underneath(const engine::Collision& collision) const;
  void count(const std::string& what);

  double lastTouchSeconds_ = -1e9;
};
