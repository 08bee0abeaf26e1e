#pragma once

#include <optional>
#include <vector>

#include "Assets/Scripts/hud/AidSwitch.h"
#include "Assets/Scripts/hud/ObstacleDistances.h"
#include "Assets/Scripts/hud/SensorRefresh.h"
#include "Assets/Scripts/hud/SensorWarning.h"
#include "platform/core/Behaviour.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

class GamePlayManager;

// The HUD's parking sensors: bars ahead of and behind a small car outline
// that light and colour by the nearest obstacle's distance on that side
// (SensorWarning's bands: one green bar, two yellow, three red), and a beep
// that quickens as the nearer side's obstacle comes closer. `display` (the
// outline and the bars) is hidden, and the beep silent, while the setting
// is off and whenever the driving view is not showing (paused, ended,
// cut-scenes).
class ParkingSensors : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();
  ParkingSensors();

  GamePlayManager* gpm = nullptr;
  engine::SceneObject* display = nullptr;
  // Image objects, the outermost first: the first lights from the green band on.
  std::vector<engine::SceneObject*> frontBars;
  std::vector<engine::SceneObject*> rearBars;
  engine::AudioSource* beepSound = nullptr;
  // How far the sensors see; farther obstacles leave every bar dark.
  float rangeMetres = 2.5f;

  void update() override;

  // The latest distances (see SensorRefresh); none while the sensors are not showing.
  const ObstacleDistances::Reading& reading() const { return reading_; }

 private:
  static void light(const std::vector<engine::SceneObject*>& bars, SensorWarning::Band band);
  void beep(std::optional<float> intervalSeconds);

  AidSwitch switch_;
  SensorRefresh refresh_;
  ObstacleDistances::Reading reading_;
  std::optional<float> sinceBeepSeconds_;  // none: the next beep sounds at once
};
