#pragma once

#include <array>
#include <string>

// Process-wide statics: values passed across scene loads, per-level flags,
// and the store key strings. These live in memory only and keep their values
// across scene loads; they reset only when the process starts. Anything
// persistent goes through WorldStore, using the key names defined here.
class GameConstants {
 public:
  GameConstants() = delete;

  // Handed between scenes.
  static inline int activeLevel = 1;      // 1..60; 61 once the last level is completed (its next button sets 60 again)
  static inline int activeCharacter = 1;  // vehicle number, from 1
  static inline int activeScene = 1;      // 1 main menu, 2 level selection, 3 showroom

  // Per-level flags; GamePlayManager clears them when the gameplay scene starts.
  static inline bool isLevelComplete = false;
  static inline bool isLevelFail = false;
  static inline int hitCount = 0;
  static inline bool firstObjectiveCleared = false;
  static inline bool secondObjectiveCleared = false;
  static inline bool thirdObjectiveCleared = false;
  static inline bool isAlert = false;
  static inline bool lastEnemyCheck = false;
  static inline int enemyDeadCount = 0;
  static inline bool isHeliInAir = false;  // not reset at level start

  // The app's run; never reset.
  static inline int rateUsCount = 0;
  static inline bool pauseCheck = false;
  static inline bool policyPanelOn = false;
  static inline bool firstTimeCheck = false;

  static inline int parkingCount = 0;
  static inline int bombCount = 0;
  static inline int toggleAdCheck = 1;
  static inline int privacyCount = 0;
  static inline int bulletCount = 0;
  static inline bool firstTimeAdCheck = false;
  static inline std::array<int, 15> riderCount{1, 1, 2, 1, 2, 2, 3, 2, 3, 2, 3, 1, 4, 5, 5};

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
  // The gameplay camera's view: 0 follow, 1 orbit, 2 top-down.
  static inline const std::string cameraView = "cameraView";
  static inline const std::string isShadowActive = "isShadowActive";
  static inline const std::string startCheck = "startCheck";
  // Followed by a level number: the best stars earned on that level (StarRecord).
  static inline const std::string levelStars = "levelStars";

  // Store links.
  static inline const std::string packageName = "com.orvel.brakkan";
  static const std::string rateUsLink;
  static const std::string moreAppsLink;
};
