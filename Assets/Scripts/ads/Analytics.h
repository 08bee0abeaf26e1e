#pragma once

#include <string>

// Turns game moments into analytics events, sent through the world's analytics
// SDK. Events are fire-and-forget: nothing is checked or retried, and with no
// analytics SDK in the world they go nowhere.
class Analytics {
 public:
  Analytics() = delete;

  // Has no effect; kept as the start-up hook the ad facade calls.
  static void initialize(bool val);
  static void LogLevelStart(int levelNo);     // level_start_career_Level_N
  static void LogLevelComplete(int levelNo);  // level_complete_career_Level_N
  static void LogLevelFail(int levelNo);      // level_fail_career_Level_N
  // The SDK's standard level-start event with its "level" parameter "Level_N".
  static void Level_Up(int levelNo);
  static void rewardGivenToUser(std::string scene, int value);
  static void rewardedVideoFailed(std::string scene, int value);
  // Sends "category_name_value", the value in its shortest text form (1 as "1").
  static void LogEvent(std::string eventCategory, std::string eventName, float value);
  // Has no effect.
  static void GameOver();
};
