#pragma once

#include <optional>

#include "Assets/Scripts/ghost/GhostDrive.h"
#include "Assets/Scripts/ghost/GhostRecorder.h"
#include "Assets/Scripts/settings/PlayerSettings.h"
#include "Assets/Scripts/settings/SwitchSetting.h"
#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
}  // namespace engine

// The ghost of a level's best drive. Through a level run it records the
// player's car on the run's clock (game time, so pauses add nothing); when
// the run completes better than the kept drive, that drive replaces it in
// the data folder. While a kept drive exists and the "ghostCar" setting is
// on, this object drives it from the run's start and `body` (which should
// have a translucent material) shows it, wearing the model of the vehicle
// that drove it; at the drive's end it is gone. Neither this object nor
// `body` may have a physics body: the ghost must touch nothing, trip no
// trigger and be seen by no sensor.
class GhostCar : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::SceneObject* player = nullptr;  // the car whose drive is recorded
  engine::SceneObject* body = nullptr;    // what is drawn, a child of this object

  // A run of `level` starts now, driven by vehicle number `vehicle`, with
  // the level's time limit; reads the level's kept drive.
  void beginRun(int level, int vehicle, float timeLimitSeconds);
  // The run has completed with this result: its drive is kept if it is the
  // better one. Recording ends here.
  void runCompleted(int stars, float timeLeftSeconds);

  void update() override;

  // The kept drive the ghost follows in this run, if any.
  const std::optional<GhostDrive>& keptDrive() const { return kept_; }
  bool shown() const;

 private:
  // Puts the ghost where the kept drive is at the run's clock, or hides it.
  void place();
  void wearModelOf(int vehicle);
  GhostPose playerPose() const;

  int level_ = 0;
  int vehicle_ = 1;
  bool running_ = false;
  bool recording_ = false;
  float clockSeconds_ = 0.0f;
  GhostRecorder recorder_;
  std::optional<GhostDrive> kept_;
  // Followed each frame: the settings screen may change it at any moment.
  SwitchSetting setting_{PlayerSettings::ghostCar()};
};
