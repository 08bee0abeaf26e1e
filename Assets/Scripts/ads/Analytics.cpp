/*
 * Builds event names from level numbers, scenes and values and passes them all through send(),
 * which finds the SDK of the current world. The class keeps no state, so calls may come in any
 * order.
 */
#include "Assets/Scripts/ads/Analytics.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "sdk/services/SdkServices.h"

namespace {
// Looked up anew for each event, so no pointer is kept from one world to the next.
engine::AnalyticsSdk* analyticsSdk() {
  engine::World* world = engine::World::current();
  engine::SdkServices* services = world ? world->findSystem<engine::SdkServices>() : nullptr;
  return services ? &services->analytics() : nullptr;
}

void send(const std::string& name, const std::vector<engine::AnalyticsParameter>& parameters = {}) {
  if (engine::AnalyticsSdk* sdk = analyticsSdk()) sdk->logEvent(name, parameters);
}

// The shortest text that reads back as the same float: 1 gives "1", 2.5 gives "2.5".
std::string shortestText(float value) {
  // The longest shortest-form float, such as -1.1754944e-38, has well under 32 characters, so the
  // conversion can't run out of room.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(buffer, result.ptr);
}
}  // namespace

void Analytics::initialize(bool) {}

void Analytics::LogLevelStart(int levelNo) { send("level_start_career_Level_" + std::to_string(levelNo)); }

void Analytics::LogLevelComplete(int levelNo) { send("level_complete_career_Level_" + std::to_string(levelNo)); }

void Analytics::LogLevelFail(int levelNo) { send("level_fail_career_Level_" + std::to_string(levelNo)); }

void Analytics::Level_Up(int levelNo) {
  // Here the level is a parameter of one shared event, while the career events above put it in the
  // name.
  send(std::string(engine::AnalyticsSdk::kLevelStartEvent),
       {engine::AnalyticsParameter::text(std::string(engine::AnalyticsSdk::kLevelParameter),
                                         "Level_" + std::to_string(levelNo))});
}

// A reward of 50 in scene "Menu" is sent as "RewardedVideoGiven_Menu_50".
void Analytics::rewardGivenToUser(std::string scene, int value) {
  LogEvent("RewardedVideoGiven", std::move(scene), static_cast<float>(value));
}

void Analytics::rewardedVideoFailed(std::string scene, int value) {
  LogEvent("RewardedVideoFailed", std::move(scene), static_cast<float>(value));
}

void Analytics::LogEvent(std::string eventCategory, std::string eventName, float value) {
  send(eventCategory + "_" + eventName + "_" + shortestText(value));
}

void Analytics::GameOver() {}
