#pragma once

#include <array>
#include <string>

#include "platform/core/World.h"
#include "platform/render/FrameRateTarget.h"
#include "platform/render/GraphicsQuality.h"

// The run's state: values passed across scene loads and per-level flags,
// kept in the world (GameSession makes it when the run starts; a world made
// without one starts from these defaults), and the store's key strings. It
// lives in memory only and keeps its values across scene loads. Anything
// persistent goes through WorldStore, using the key names defined here.
class GameConstants {
 public:
  // The state of the run `world` plays.
  static GameConstants& of(engine::World& world) { return world.appState().get<GameConstants>(); }

  // The vehicles there are, numbered 1 to this (vehicle n >= 2 unlocked by key "car" n - 1).
  static constexpr int kVehicleCount = 7;

  // Handed between scenes.
  int activeLevel = 1;      // 1..60; 61 once the last level is completed (its next button sets 60 again)
  int activeCharacter = 1;  // vehicle number, from 1
  int activeScene = 1;      // 1 main menu, 2 level selection, 3 showroom

  // Per-level flags; GamePlayManager clears them when the gameplay scene starts.
  bool isLevelComplete = false;
  bool isLevelFail = false;
  int hitCount = 0;
  bool firstObjectiveCleared = false;
  bool secondObjectiveCleared = false;
  bool thirdObjectiveCleared = false;
  bool isAlert = false;
  bool lastEnemyCheck = false;
  int enemyDeadCount = 0;
  bool isHeliInAir = false;  // not reset at level start

  // The app's run; never reset.
  int rateUsCount = 0;
  bool pauseCheck = false;
  bool policyPanelOn = false;
  bool firstTimeCheck = false;

  int parkingCount = 0;
  int bombCount = 0;
  int toggleAdCheck = 1;
  int privacyCount = 0;
  int bulletCount = 0;
  bool firstTimeAdCheck = false;
  std::array<int, 15> riderCount{1, 1, 2, 1, 2, 2, 3, 2, 3, 2, 3, 1, 4, 5, 5};

  // Keys of the persistent store; no other code spells them.
  static inline const std::string unlockedLevels = "unlockedLevels";
  static inline const std::string rateUs = "rateUs";
  static inline const std::string car1 = "car1";
  static inline const std::string car2 = "car2";
  static inline const std::string car3 = "car3";
  static inline const std::string car4 = "car4";
  static inline const std::string car5 = "car5";
  static inline const std::string car6 = "car6";
  static inline const std::string privacy = "privacy";
  // The player's settings, one a row of the settings screen (PlayerSettings).
  static inline const std::string musicVolume = "musicVolume";
  static inline const std::string soundVolume = "soundVolume";
  static inline const std::string steeringMode = "steeringMode";
  static inline const std::string keyboardSensitivity = "keyboardSensitivity";
  static inline const std::string gamepadSensitivity = "gamepadSensitivity";
  // The gameplay camera's view: 0 follow, 1 orbit, 2 top-down.
  static inline const std::string cameraView = "cameraView";
  // The renderer reads these two as well, so the engine spells them.
  static inline const std::string graphicsQuality = engine::kGraphicsQualityKey;
  static inline const std::string frameRateTarget = engine::kFrameRateTargetKey;
  static inline const std::string fullScreen = "fullScreen";
  static inline const std::string ghostCar = "ghostCar";
  static inline const std::string parkingSensors = "parkingSensors";
  static inline const std::string speedReadout = "speedReadout";
  static inline const std::string isShadowActive = "isShadowActive";
  static inline const std::string startCheck = "startCheck";
  // Followed by a level number: the best stars earned on that level (StarRecord).
  static inline const std::string levelStars = "levelStars";

  // Store links.
  static inline const std::string packageName = "com.orvel.brakkan";
  static const std::string rateUsLink;
  static const std::string moreAppsLink;
};
