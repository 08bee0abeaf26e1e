/*
 * Checks how SDK settings are read from JSON: what a missing key falls back to, how a given value
 * replaces a default, and what each bad input reports. Most tests parse a text in memory; two go
 * through readFile, one of them with the settings file the game ships. Errors arrive as
 * SdkSettingsError, and their wording is part of what is tested, since it has to lead the reader
 * to the right file and key.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdk/settings/SdkSettings.h"
#include "sdk/settings/SdkSettingsError.h"

namespace {

using engine::DependencyStatus;
using engine::SdkSettings;
using engine::SdkSettingsError;

// These two values are expected both from the built-in defaults and from the shipped file, so a
// change to either place must be matched here.
constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";

// Returns the message of the settings error that parsing raises; any other exception type passes
// through and fails the test. The name "sdk.json" only labels the messages, as the content comes
// from the argument. Input that is wrongly accepted gives "(no error)", which matches no expected
// message.
std::string errorOf(const std::string& json) {
  try {
    SdkSettings::parse(json, "sdk.json");
  } catch (const SdkSettingsError& error) {
    return error.what();
  }
  return "(no error)";
}

// Most values are compared with a default-constructed SdkSettings, so tuning a default does not
// break this test. The literals mark defaults that must not drift: online mode, no SDK key, the
// test ad units and an available dependency.
TEST(SdkSettingsFile, MissingKeysTakeTheDefaults) {
  const SdkSettings read = SdkSettings::parse("{}", "sdk.json");
  const SdkSettings defaults;
  EXPECT_FALSE(read.offlineMode);
  EXPECT_EQ(read.adMediation.sdkKey, "");
  EXPECT_EQ(read.adMediation.banner.fillRate, defaults.adMediation.banner.fillRate);
  EXPECT_EQ(read.adMediation.rewardedDurationSeconds, defaults.adMediation.rewardedDurationSeconds);
  EXPECT_EQ(read.adMediation.networkNames, defaults.adMediation.networkNames);
  EXPECT_EQ(read.adNetwork.testBannerAdUnitId, kTestBanner);
  EXPECT_EQ(read.adNetwork.testInterstitialAdUnitId, kTestInterstitial);
  EXPECT_EQ(read.analytics.databasePath, defaults.analytics.databasePath);
  EXPECT_EQ(read.analytics.dependencyStatus, DependencyStatus::Available);
}

// Objects are merged key by key at every depth. Setting only rewarded.fillRate, for example, must
// leave rewarded.loadLatencySeconds at its default, and setting the reward amount must leave its
// label.
TEST(SdkSettingsFile, ValuesInTheFileReplaceTheDefaultsAndLeaveTheirNeighbours) {
  const SdkSettings read = SdkSettings::parse(R"({
      "randomSeed": 99,
      "offlineMode": true,
      "adMediation": {
        "sdkKey": "key",
        "adUnits": { "rewarded": "r-unit" },
        "formats": { "rewarded": { "fillRate": 0.25 } },
        "rewardedDurationSeconds": 5,
        "networkNames": ["Only"],
        "reward": { "amount": 3 }
      },
      "adNetwork": { "adUnits": { "banner2": "b2" }, "testAdUnits": { "banner": "tb" } },
      "analytics": { "databasePath": "saves/a.db", "dependencyStatus": "UpdateRequired" }
    })", "sdk.json");
  const SdkSettings defaults;
  EXPECT_TRUE(read.offlineMode);
  EXPECT_EQ(read.adMediation.randomSeed, 99u);
  EXPECT_EQ(read.adNetwork.randomSeed, 99u) << "one seed for both ad simulators";
  EXPECT_EQ(read.adMediation.sdkKey, "key");
  EXPECT_EQ(read.adMediation.adUnits.rewarded, "r-unit");
  EXPECT_EQ(read.adMediation.adUnits.interstitial, "");
  EXPECT_EQ(read.adMediation.rewarded.fillRate, 0.25);
  EXPECT_EQ(read.adMediation.rewarded.loadLatencySeconds, defaults.adMediation.rewarded.loadLatencySeconds);
  EXPECT_EQ(read.adMediation.rewardedDurationSeconds, 5.0);
  // A list replaces the default list as a whole; its entries are not appended.
  EXPECT_EQ(read.adMediation.networkNames, std::vector<std::string>{"Only"});
  EXPECT_EQ(read.adMediation.rewardAmount, 3);
  EXPECT_EQ(read.adMediation.rewardLabel, defaults.adMediation.rewardLabel);
  EXPECT_EQ(read.adNetwork.adUnits.banner2, "b2");
  EXPECT_EQ(read.adNetwork.testBannerAdUnitId, "tb");
  EXPECT_EQ(read.adNetwork.testInterstitialAdUnitId, kTestInterstitial);
  EXPECT_EQ(read.analytics.databasePath, "saves/a.db");
  EXPECT_EQ(read.analytics.dependencyStatus, DependencyStatus::UpdateRequired);
}

TEST(SdkSettingsFile, TheShippedFileNamesEveryAdUnitAndKey) {
  // PARKING_SOURCE_DIR is a macro that the build must define as a string literal. A shipped file
  // that does not parse throws here and fails the test as well.
  const SdkSettings shipped = SdkSettings::readFile(std::string(PARKING_SOURCE_DIR) + "/Assets/Settings/sdk.json");
  const auto& mediation = shipped.adMediation;
  const auto& network = shipped.adNetwork;
  EXPECT_FALSE(mediation.sdkKey.empty());
  // A new ad unit setting has to be added to this list by hand, or an empty value for it in the
  // shipped file goes unnoticed.
  for (const std::string* unit : {&mediation.adUnits.interstitial, &mediation.adUnits.rewarded,
                                  &mediation.adUnits.appOpen, &mediation.adUnits.banner,
                                  &mediation.adUnits.mediumRectangle, &network.adUnits.banner1,
                                  &network.adUnits.banner2, &network.adUnits.mediumRectangle,
                                  &network.adUnits.interstitial}) {
    EXPECT_FALSE(unit->empty());
  }
  EXPECT_EQ(network.testBannerAdUnitId, kTestBanner);
  EXPECT_EQ(network.testInterstitialAdUnitId, kTestInterstitial);
  EXPECT_FALSE(shipped.offlineMode);
  EXPECT_EQ(shipped.analytics.dependencyStatus, DependencyStatus::Available);
}

// Each case pairs a faulty text with the start of the message it must give. Keys are written as
// the full dotted path, because names such as fillRate occur under several formats.
TEST(SdkSettingsFile, ABadValueNamesTheFileAndTheFullKey) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // A value of the wrong type and one out of range share a message: 1.5 and "high" are both
  // refused as not being a number from 0 to 1. When the minimum revenue exceeds the maximum, 2
  // against 1, the minimum is the key that gets named. Unknown keys are errors too, so a misspelt
  // or misplaced key cannot silently leave a default in force. A root that is not an object has no
  // key to name.
  const Case cases[] = {
      {R"({"adMediation": {"formats": {"banner": {"fillRate": 1.5}}}})",
       "sdk.json: key 'adMediation.formats.banner.fillRate' must be a number from 0 to 1"},
      {R"({"adMediation": {"formats": {"banner": {"fillRate": "high"}}}})",
       "sdk.json: key 'adMediation.formats.banner.fillRate' must be a number from 0 to 1"},
      {R"({"adMediation": {"sdkKey": 1234}})", "sdk.json: key 'adMediation.sdkKey' must be a text"},
      {R"({"adMediation": {"rewardedDurationSeconds": -1}})",
       "sdk.json: key 'adMediation.rewardedDurationSeconds' must be a number of at least 0"},
      {R"({"adMediation": {"networkNames": []}})",
       "sdk.json: key 'adMediation.networkNames' must be a list of one or more non-empty texts"},
      {R"({"adMediation": {"formats": {"interstitial": {"revenueMinUsd": 2, "revenueMaxUsd": 1}}}})",
       "sdk.json: key 'adMediation.formats.interstitial.revenueMinUsd' must not exceed revenueMaxUsd"},
      {R"({"adMediation": {"reward": {"amount": 1.5}}})", "sdk.json: key 'adMediation.reward.amount' must be a whole number"},
      {R"({"randomSeed": -1})", "sdk.json: key 'randomSeed' must be a whole number of at least 0"},
      {R"({"offlineMode": "no"})", "sdk.json: key 'offlineMode' must be true or false"},
      {R"({"adNetwork": "none"})", "sdk.json: key 'adNetwork' must be an object"},
      {R"({"analytics": {"databasePath": ""}})", "sdk.json: key 'analytics.databasePath' must not be empty"},
      {R"({"analytics": {"dependencyStatus": "Broken"}})",
       "sdk.json: key 'analytics.dependencyStatus' must be one of Available, StorageUnavailable"},
      {R"({"adMediation": {"fillRate": 0.5}})", "sdk.json: unknown key 'adMediation.fillRate'"},
      {R"({"adNetwork": {"adUnits": {"banner3": "x"}}})", "sdk.json: unknown key 'adNetwork.adUnits.banner3'"},
      {R"([1, 2])", "sdk.json: the settings must be a JSON object"},
  };
  for (const Case& c : cases) {
    // Only the start of the message is compared, so an expected text may stop early, as the list
    // of dependency statuses does.
    EXPECT_EQ(errorOf(c.json).rfind(c.expected, 0), 0u) << c.json << "\n gave: " << errorOf(c.json);
  }
}

TEST(SdkSettingsFile, BrokenJsonGivesItsPositionButNotTheTextAroundIt) {
  const std::string message = errorOf("{\n  \"adMediation\": {\"sdkKey\": \"leaky-secret\n}");
  EXPECT_EQ(message.rfind("sdk.json: not valid JSON (line 2, column ", 0), 0u) << message;
  EXPECT_EQ(message.find("leaky"), std::string::npos) << message;
}

TEST(SdkSettingsFile, AMissingFileIsAnErrorNamingIt) {
  try {
    SdkSettings::readFile("no/such/sdk.json");
    // Reached only if readFile returns normally; without it, a missing file that was silently
    // accepted would pass the test.
    FAIL() << "expected an error";
  } catch (const SdkSettingsError& error) {
    // The path appears exactly as it was passed in, and here the whole message is compared, not
    // just its start.
    EXPECT_EQ(std::string(error.what()), "no/such/sdk.json: cannot open the SDK settings file");
  }
}

}  // namespace
