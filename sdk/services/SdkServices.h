#pragma once

#include <filesystem>

#include "platform/core/WorldSystem.h"
#include "sdk/settings/SdkSettings.h"
#include "sdk/simulation/SimulatedAdMediationSdk.h"
#include "sdk/simulation/SimulatedAdNetworkSdk.h"
#include "sdk/analytics/SqliteAnalyticsSdk.h"
#include "sdk/services/SdkOverrides.h"

namespace engine {

class World;

// The three SDKs of one run of the game, owned by the world so that they
// outlive every scene object that subscribes to them. Each frame starts by
// moving the three SDKs' clocks on by the frame's real duration (the fixed
// frame of a run that simulates its frames), so the ad simulators' events and
// the analytics check's answer reach the game before any behaviour runs.
// Components find it with world().findSystem<SdkServices>().
class SdkServices final : public WorldSystem {
 public:
  // Reads the settings file and applies the overrides; throws SdkSettingsError
  // for a malformed file and std::invalid_argument for a fill rate outside 0 to 1.
  SdkServices(World& world, const std::filesystem::path& settingsFile, SdkOverrides overrides = {});
  SdkServices(World& world, SdkSettings settings);
  // The simulators' callbacks hold on to this object.
  SdkServices(const SdkServices&) = delete;
  SdkServices& operator=(const SdkServices&) = delete;

  void beginFrame(World& world) override;

  // What the game codes against.
  AdMediationSdk& adMediation() { return mediation_; }
  AdNetworkSdk& adNetwork() { return adNetwork_; }
  AnalyticsSdk& analytics() { return analytics_; }

  // The simulators themselves, for what the player sees and does (the window)
  // and for tests.
  SimulatedAdMediationSdk& simulatedAdMediation() { return mediation_; }
  SimulatedAdNetworkSdk& simulatedAdNetwork() { return adNetwork_; }
  SqliteAnalyticsSdk& sqliteAnalytics() { return analytics_; }

  // The settings the SDKs were built from, the ad units and the SDK key among them.
  const SdkSettings& settings() const { return settings_; }
  // The device's reachability as the game and the SDKs see it: none while the
  // settings say offline, else what the app reports.
  bool internetReachable() const;

  static SdkSettings applyOverrides(SdkSettings settings, const SdkOverrides& overrides);

 private:
  World& world_;
  const SdkSettings settings_;
  SimulatedAdMediationSdk mediation_;
  SimulatedAdNetworkSdk adNetwork_;
  SqliteAnalyticsSdk analytics_;
};

}  // namespace engine
