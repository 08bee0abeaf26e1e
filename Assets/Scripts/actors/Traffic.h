#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
}

class GamePlayManager;

// Sits on a traffic vehicle (tagged "Enemy") that its constant-motion
// components drive. The player's vehicle or another traffic vehicle
// entering its trigger volume stops it (the motions are switched off);
// 6 s after any body leaves the volume it drives on, if a vehicle that
// stopped it is remembered.
class Traffic : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  GamePlayManager* gpm = nullptr;
  engine::SceneObject* otherObj = nullptr;  // the last body whose entry stopped this vehicle

  static constexpr float kResumeDelaySeconds = 6.0f;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  void resumeMove();

 private:
  static bool stopsTraffic(const engine::SceneObject& body);
  void setMotionsEnabled(bool on);
};
