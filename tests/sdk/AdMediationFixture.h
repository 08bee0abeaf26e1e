#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "sdk/simulation/SimulatedAdMediationSdk.h"

// "Interstitial", "Rewarded", ... for test names and messages.
inline std::string_view formatName(engine::AdFormat format) {
  switch (format) {
    case engine::AdFormat::Interstitial: return "Interstitial";
    case engine::AdFormat::Rewarded: return "Rewarded";
    case engine::AdFormat::AppOpen: return "AppOpen";
    case engine::AdFormat::Banner: return "Banner";
    case engine::AdFormat::MediumRectangle: return "MediumRectangle";
  }
  return "?";
}

namespace engine {
inline void PrintTo(AdFormat format, std::ostream* out) { *out << formatName(format); }
}  // namespace engine

// A mediation SDK whose every event, of every format, is recorded in order.
// The settings make every outcome certain (fill 1, no display failure, no view
// refresh); a test changes the one setting it is about before makeSdk().
class AdMediationFixture : public ::testing::Test {
 protected:
  static constexpr double kInitialiseLatency = 1.0;
  static constexpr double kLoadLatency = 2.0;
  static constexpr double kRewardedDuration = 10.0;
  static constexpr double kRevenueMin = 0.01;
  static constexpr double kRevenueMax = 0.02;
  inline static const std::string kKey = "key-3f9a-very-secret";
  inline static const std::string kUnit = "unit-1";

  void SetUp() override {
    engine::Log::shared().clear();
    settings.sdkKey = kKey;
    settings.initialiseLatencySeconds = kInitialiseLatency;
    for (engine::AdFormat format : kAllFormats) {
      settings.format(format) = {1.0, kLoadLatency, kRevenueMin, kRevenueMax};
    }
    settings.rewardedDurationSeconds = kRewardedDuration;
    settings.displayFailureRate = 0.0;
    settings.adViewRefreshSeconds = 0.0;
    settings.networkNames = {"Network A", "Network B"};
    settings.rewardLabel = "coins";
    settings.rewardAmount = 5;
  }

  engine::SimulatedAdMediationSdk& makeSdk() {
    sdk = std::make_unique<engine::SimulatedAdMediationSdk>(settings, [this] { return online; });
    sdk->subscribeInitialised([this] { ++initialisedEvents; });
    for (engine::AdFormat format : kAllFormats) {
      for (engine::AdEventKind kind : kAllKinds) {
        sdk->subscribe(format, kind, [this](const engine::AdEvent& event) { events.push_back(event); });
      }
    }
    return *sdk;
  }

  // A started SDK, as the advertising service has it after its start-up.
  engine::SimulatedAdMediationSdk& startedSdk() {
    makeSdk();
    sdk->setSdkKey(kKey);
    sdk->initialise();
    sdk->update(kInitialiseLatency);
    EXPECT_TRUE(sdk->isInitialised());
    return *sdk;
  }

  // Runs frames of `frameSeconds` real time until `seconds` have passed.
  void run(double seconds, double frameSeconds = 0.1) {
    const int frames = static_cast<int>(seconds / frameSeconds + 0.5);
    for (int i = 0; i < frames; ++i) sdk->update(frameSeconds);
  }

  // "Rewarded Displayed", ... for the events recorded so far.
  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (const engine::AdEvent& event : events) {
      names.push_back(std::string(formatName(event.format)) + " " +
                      std::string(engine::adEventKindName(event.kind)));
    }
    return names;
  }

  std::vector<engine::AdEvent> eventsOf(engine::AdEventKind kind) const {
    std::vector<engine::AdEvent> found;
    for (const engine::AdEvent& event : events) {
      if (event.kind == kind) found.push_back(event);
    }
    return found;
  }

  static constexpr engine::AdFormat kAllFormats[] = {
      engine::AdFormat::Interstitial, engine::AdFormat::Rewarded, engine::AdFormat::AppOpen,
      engine::AdFormat::Banner, engine::AdFormat::MediumRectangle};
  static constexpr engine::AdEventKind kAllKinds[] = {
      engine::AdEventKind::Loaded,        engine::AdEventKind::LoadFailed, engine::AdEventKind::Displayed,
      engine::AdEventKind::DisplayFailed, engine::AdEventKind::Hidden,     engine::AdEventKind::RevenuePaid,
      engine::AdEventKind::RewardReceived};

  engine::AdMediationSettings settings;
  bool online = true;
  std::unique_ptr<engine::SimulatedAdMediationSdk> sdk;
  int initialisedEvents = 0;
  std::vector<engine::AdEvent> events;
};

// The three full-screen formats, so one test covers each of them.
struct FullScreenFormat {
  engine::AdFormat format;
  void (engine::SimulatedAdMediationSdk::*load)(const std::string&);
  bool (engine::SimulatedAdMediationSdk::*isReady)(const std::string&) const;
  void (engine::SimulatedAdMediationSdk::*show)(const std::string&);
};

inline const FullScreenFormat kFullScreenFormats[] = {
    {engine::AdFormat::Interstitial, &engine::SimulatedAdMediationSdk::loadInterstitial,
     &engine::SimulatedAdMediationSdk::isInterstitialReady, &engine::SimulatedAdMediationSdk::showInterstitial},
    {engine::AdFormat::Rewarded, &engine::SimulatedAdMediationSdk::loadRewarded,
     &engine::SimulatedAdMediationSdk::isRewardedReady, &engine::SimulatedAdMediationSdk::showRewarded},
    {engine::AdFormat::AppOpen, &engine::SimulatedAdMediationSdk::loadAppOpen,
     &engine::SimulatedAdMediationSdk::isAppOpenReady, &engine::SimulatedAdMediationSdk::showAppOpen},
};

inline void PrintTo(const FullScreenFormat& f, std::ostream* out) { *out << formatName(f.format); }

inline std::string fullScreenFormatName(const ::testing::TestParamInfo<FullScreenFormat>& info) {
  return std::string(formatName(info.param.format));
}

// A fixture for tests that run once per full-screen format.
class FullScreenAdTest : public AdMediationFixture, public ::testing::WithParamInterface<FullScreenFormat> {
 protected:
  void load(const std::string& unit = kUnit) { (sdk.get()->*GetParam().load)(unit); }
  bool isReady(const std::string& unit = kUnit) const { return (sdk.get()->*GetParam().isReady)(unit); }
  void show(const std::string& unit = kUnit) { (sdk.get()->*GetParam().show)(unit); }
  std::string name(const char* kind) const { return std::string(formatName(GetParam().format)) + " " + kind; }
  // Loads one ad and lets its latency pass; the test starts from a ready ad.
  void loadReady(const std::string& unit = kUnit) {
    load(unit);
    sdk->update(kLoadLatency);
    ASSERT_TRUE(isReady(unit));
    events.clear();
  }
};
