#include "Assets/Scripts/ads/Analytics.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "sdk/services/SdkServices.h"

namespace {
void send(engine::World& world, const std::string& name, const std::vector<engine::AnalyticsParameter>& parameters = {}) {
  if (auto* services = world.findSystem<engine::SdkServices>()) services->analytics().logEvent(name, parameters);
}

// The shortest text that reads back as the same float: 1 gives "1", 2.5 gives "2.5".
std::string shortestText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

void Analytics::initialize(bool) {}

void Analytics::LogLevelStart(engine::World& world, int levelNo) { send(world, "level_start_career_Level_" + std::to_string(levelNo)); }

void Analytics::LogLevelComplete(engine::World& world, int levelNo) { send(world, "level_complete_career_Level_" + std::to_string(levelNo)); }

void Analytics::LogLevelFail(engine::World& world, int levelNo) { send(world, "level_fail_career_Level_" + std::to_string(levelNo)); }

void Analytics::Level_Up(engine::World& world, int levelNo) {
  send(world, std::string(engine::AnalyticsSdk::kLevelStartEvent),
       {engine::AnalyticsParameter::text(std::string(engine::AnalyticsSdk::kLevelParameter),
                                         "Level_" + std::to_string(levelNo))});
}

void Analytics::rewardGivenToUser(engine::World& world, std::string scene, int value) {
  LogEvent(world, "RewardedVideoGiven", std::move(scene), static_cast<float>(value));
}

void Analytics::rewardedVideoFailed(engine::World& world, std::string scene, int value) {
  LogEvent(world, "RewardedVideoFailed", std::move(scene), static_cast<float>(value));
}

void Analytics::LogEvent(engine::World& world, std::string eventCategory, std::string eventName, float value) {
  send(world, eventCategory + "_" + eventName + "_" + shortestText(value));
}

void Analytics::GameOver() {}
