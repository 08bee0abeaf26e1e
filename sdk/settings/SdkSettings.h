#pragma once

#include <string>
#include <string_view>

#include "sdk/ads/AdMediationSettings.h"
#include "sdk/adnetwork/AdNetworkSettings.h"
#include "sdk/analytics/AnalyticsSettings.h"

namespace engine {

// The settings of the three SDKs, read from one JSON file (the game ships
// Assets/Settings/sdk.json). Every key is optional and takes the default of its
// field; the file's "randomSeed" seeds both ad simulators.
//
// "offlineMode" is for the engine: while it is set, the reachability it hands
// to the SDKs reports no internet.
struct SdkSettings {
  bool offlineMode = false;
  AdMediationSettings adMediation;
  AdNetworkSettings adNetwork;
  AnalyticsSettings analytics;

  // Throw SdkSettingsError naming the file (and the key, where one is at fault)
  // for a file that cannot be read, is not JSON, or holds a key that is unknown,
  // of the wrong kind or out of range.
  static SdkSettings readFile(const std::string& path);
  static SdkSettings parse(std::string_view jsonText, const std::string& fileLabel);
};

}  // namespace engine
