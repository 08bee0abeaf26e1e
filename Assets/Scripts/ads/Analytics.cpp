/*
 * Builds event names from level numbers, scene names and values, and passes them all through one
 * helper to the analytics service of the given world. No state is kept between calls.
 */
#include "Assets/Scripts/ads/Analytics.h"

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/log/DecimalText.h"
#include "sdk/services/SdkServices.h"

namespace {
// The service is looked up on each call, so an event sent while the world has none is dropped, not
// queued.
void send(engine::World& world, const std::string& name, const std::vector<engine::AnalyticsParameter>& parameters = {}) {
  if (auto* services = world.findSystem<engine::SdkServices>()) services->analytics().logEvent(name, parameters);
}
}  // namespace

void Analytics::initialize(bool) {}

void Analytics::LogLevelStart(engine::World& world, int levelNo) { send(world, "level_start_career_Level_" + std::to_string(levelNo)); }

void Analytics::LogLevelComplete(engine::World& world, int levelNo) { send(world, "level_complete_career_Level_" + std::to_string(levelNo)); }

void Analytics::LogLevelFail(engine::World& world, int levelNo) { send(world, "level_fail_career_Level_" + std::to_string(levelNo)); }

// Unlike the events above, the name is fixed here and the level travels as a parameter, "Level_3"
// for level 3.
void Analytics::Level_Up(engine::World& world, int levelNo) {
  send(world, std::string(engine::AnalyticsSdk::kLevelStartEvent),
       {engine::AnalyticsParameter::text(std::string(engine::AnalyticsSdk::kLevelParameter),
                                         "Level_" + std::to_string(levelNo))});
}

// For scene "Menu" and value 1 the event is "RewardedVideoGiven_Menu_1". The value passes through
// a float, which is exact for whole numbers up to 16777216.
void Analytics::rewardGivenToUser(engine::World& world, std::string scene, int value) {
  LogEvent(world, "RewardedVideoGiven", std::move(scene), static_cast<float>(value));
}

void Analytics::rewardedVideoFailed(engine::World& world, std::string scene, int value) {
  LogEvent(world, "RewardedVideoFailed", std::move(scene), static_cast<float>(value));
}

void Analytics::LogEvent(engine::World& world, std::string eventCategory, std::string eventName, float value) {
  send(world, eventCategory + "_" + eventName + "_" + engine::DecimalText::shortest(value));
}

void Analytics::GameOver() {}
