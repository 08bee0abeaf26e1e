#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Assets/Scripts/state/GameConstants.h"
#include "mediation/MediationSdk.h"
#include "platform/log/Log.h"
#include "platform/core/World.h"
#include "sdk/services/SdkServices.h"
#include "tests/mediation/StoredAnalyticsEvents.h"
#include "tests/common/ScratchFolder.h"

// A world with the three SDKs and an asset folder of its own, set up so that
// every ad outcome is certain: every load fills, nothing fails to display,
// views never refresh. A test changes the settings it is about, then calls
// world() (or any helper) for the first time, which builds the world.
class AdsFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;
  static constexpr double kMediationStartUpSeconds = 1.0;
  static constexpr double kLoadSeconds = 2.0;
  static constexpr double kAdNetworkStartUpSeconds = 0.5;
  static constexpr double kRewardedSeconds = 10.0;
  inline static const std::string kSdkKey = "sdk-key-7c1e-secret";

  AdsFixture() {
    engine::Log::shared().clear();

    settings.adMediation.sdkKey = kSdkKey;
    settings.adMediation.adUnits = {"med-interstitial", "med-rewarded", "med-app-open", "med-banner", "med-mrec"};
    settings.adMediation.initialiseLatencySeconds = kMediationStartUpSeconds;
    for (engine::AdFormat format : {engine::AdFormat::Interstitial, engine::AdFormat::Rewarded,
                                    engine::AdFormat::AppOpen, engine::AdFormat::Banner,
                                    engine::AdFormat::MediumRectangle}) {
      settings.adMediation.format(format) = {1.0, kLoadSeconds, 0.01, 0.02};
    }
    settings.adMediation.rewardedDurationSeconds = kRewardedSeconds;
    settings.adMediation.displayFailureRate = 0.0;
    settings.adMediation.adViewRefreshSeconds = 0.0;
    settings.adMediation.networkNames = {"Network A"};
    settings.adNetwork.adUnits = {"net-banner-1", "net-banner-2", "net-mrec", "net-interstitial"};
    settings.adNetwork.initialiseLatencySeconds = kAdNetworkStartUpSeconds;
    settings.adNetwork.banner.fillRate = 1.0;
    settings.adNetwork.interstitial.fillRate = 1.0;
    settings.adNetwork.displayFailureRate = 0.0;
    settings.analytics.databasePath = (folder_ / "analytics.db").string();
    settings.analytics.dependencyCheckLatencySeconds = 0.0;
  }

  ~AdsFixture() override { world_.reset(); }

  engine::World& world() {
    if (!world_) {
      engine::WorldSettings worldSettings;
      worldSettings.assetRoot = assetFolder();
      world_ = std::make_unique<engine::World>(worldSettings);
      world_->app().setInternetReachable(online);
      world_->addSystem<engine::SdkServices>(*world_, settings);
    }
    return *world_;
  }

  engine::SdkServices& services() { return *world().findSystem<engine::SdkServices>(); }
  engine::SimulatedAdMediationSdk& mediation() { return services().simulatedAdMediation(); }
  engine::SimulatedAdNetworkSdk& adNetwork() { return services().simulatedAdNetwork(); }

  // A component on a new root object, its fields set by `configure` before its
  // awake runs.
  template <class T>
  T& addComponent(const std::string& objectName, const std::function<void(T&)>& configure = {}) {
    engine::SceneObject& object = world().createObject(objectName);
    object.setActive(false);
    T& component = object.addComponent<T>();
    if (configure) configure(component);
    object.setActive(true);
    return component;
  }

  MediationSdk& addService(const std::function<void(MediationSdk&)>& configure = {}) {
    return addComponent<MediationSdk>("AdService", configure);
  }

  void runFor(double seconds) { world().advance(static_cast<float>(seconds), kFrame); }
  // Runs frames until `done` holds, for at most `seconds` of frames.
  bool runUntil(const std::function<bool()>& done, double seconds = 60.0) {
    for (double t = 0.0; t < seconds; t += kFrame) {
      if (done()) return true;
      world().step(kFrame);
    }
    return done();
  }

  // Steps frames until `done` holds, giving the analytics SDK's own thread
  // (which answers its dependency check) real time to run.
  bool waitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      world().step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // Events count only once the check has switched collection on.
  void waitForAnalyticsCollection() {
    ASSERT_TRUE(waitFor([&] { return services().sqliteAnalytics().isCollectionEnabled(); }));
  }

  std::vector<StoredAnalyticsEvent> storedEvents() const {
    return readStoredAnalyticsEvents(settings.analytics.databasePath);
  }
  std::vector<std::string> storedNames() const { return storedAnalyticsEventNames(settings.analytics.databasePath); }

  void writeScene(const std::string& name, const std::string& json) {
    const auto path = folder_ / "Assets" / "Scenes" / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << json;
  }

  std::filesystem::path assetFolder() const { return folder_ / "Assets"; }

  static std::size_t logCount(const std::string& line) { return engine::Log::shared().count(line); }

  engine::SdkSettings settings;
  bool online = true;

 private:
  test_support::ScratchFolder scratch_{"parking-ads"};
  const std::filesystem::path folder_ = scratch_.path();
  std::unique_ptr<engine::World> world_;
};
