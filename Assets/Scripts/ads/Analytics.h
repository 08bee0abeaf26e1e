#pragma once

#include <string>

namespace engine {
class World;
}

// Turns game moments into analytics events, sent through the analytics SDK
// of the run `world` plays. Events are fire-and-forget: nothing is checked or retried, and with no
// analytics SDK in the world they go nowhere.
class Analytics {
 public:
  Analytics() = delete;

  // Has no effect; kept as the start-up hook the ad facade calls.
  static void initialize(bool val);
  static void LogLevelStart(engine::World& world, int levelNo);     // level_start_career_Level_N
  static void LogLevelComplete(engine::World& world, int levelNo);  // level_complete_career_Level_N
  static void LogLevelFail(engine::World& world, int levelNo);      // level_fail_career_Level_N
  // The SDK's standard level-start event with its "level" parameter "Level_N".
  static void Level_Up(engine::World& world, int levelNo);
  static void rewardGivenToUser(engine::World& world, std::string scene, int value);
  static void rewardedVideoFailed(engine::World& world, std::string scene, int value);
  // Sends "category_name_value", the value in its shortest text form (1 as "1").
  static void LogEvent(engine::World& world, std::string eventCategory, std::string eventName, float value);
  // Has no effect.
  static void GameOver();
};
