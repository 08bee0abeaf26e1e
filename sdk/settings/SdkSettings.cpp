/*
 * Builds the settings of the three SDKs from JSON text. readFile() loads the whole file and hands
 * it to parse(), which walks the document with one JsonSettingsReader and passes each section to
 * its own function here. The fields hold their defaults before a key is read, and checks that
 * depend on more than one key run after those keys. A problem is thrown as SdkSettingsError, so no
 * half-filled settings are returned.
 */
#include "sdk/settings/SdkSettings.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/TextPosition.h"
#include "sdk/settings/JsonSettingsReader.h"
#include "sdk/settings/SdkSettingsError.h"

namespace engine {

namespace {

// Where no limits are given they are 0 and infinity, so latencies and revenues cannot be negative;
// the fill rate is a probability from 0 to 1.
void readFormat(JsonSettingsReader& reader, AdFormatSettings& format) {
  reader.number("fillRate", format.fillRate, 0.0, 1.0);
  reader.number("loadLatencySeconds", format.loadLatencySeconds);
  reader.number("revenueMinUsd", format.revenueMinUsd);
  reader.number("revenueMaxUsd", format.revenueMaxUsd);
  // Runs after both reads, so a file that sets just one of the two is checked against the other's
  // default. A minimum of 0.05 with a maximum of 0.02 fails; equal values pass and give a fixed
  // revenue.
  if (format.revenueMinUsd > format.revenueMaxUsd) reader.fail("revenueMinUsd", "must not exceed revenueMaxUsd");
}

void readAdMediation(JsonSettingsReader& reader, AdMediationSettings& settings) {
  reader.text("sdkKey", settings.sdkKey);
  reader.object("adUnits", [&](JsonSettingsReader& units) {
    units.text("interstitial", settings.adUnits.interstitial);
    units.text("rewarded", settings.adUnits.rewarded);
    units.text("appOpen", settings.adUnits.appOpen);
    units.text("banner", settings.adUnits.banner);
    units.text("mediumRectangle", settings.adUnits.mediumRectangle);
  });
  reader.number("initialiseLatencySeconds", settings.initialiseLatencySeconds);
  reader.object("formats", [&](JsonSettingsReader& formats) {
    formats.object("interstitial", [&](JsonSettingsReader& r) { readFormat(r, settings.interstitial); });
    formats.object("rewarded", [&](JsonSettingsReader& r) { readFormat(r, settings.rewarded); });
    formats.object("appOpen", [&](JsonSettingsReader& r) { readFormat(r, settings.appOpen); });
    formats.object("banner", [&](JsonSettingsReader& r) { readFormat(r, settings.banner); });
    formats.object("mediumRectangle", [&](JsonSettingsReader& r) { readFormat(r, settings.mediumRectangle); });
  });
  reader.number("rewardedDurationSeconds", settings.rewardedDurationSeconds);
  reader.number("displayFailureRate", settings.displayFailureRate, 0.0, 1.0);
  reader.number("adViewRefreshSeconds", settings.adViewRefreshSeconds);
  reader.number("loadErrorRate", settings.loadErrorRate, 0.0, 1.0);
  reader.number("lateRewardRate", settings.lateRewardRate, 0.0, 1.0);
  reader.number("lateRewardSeconds", settings.lateRewardSeconds);
  reader.number("duplicateRewardRate", settings.duplicateRewardRate, 0.0, 1.0);
  reader.textList("networkNames", settings.networkNames);
  reader.object("reward", [&](JsonSettingsReader& reward) {
    reward.text("label", settings.rewardLabel);
    reward.integer("amount", settings.rewardAmount, 0, std::numeric_limits<int>::max());
  });
}

void readAdNetwork(JsonSettingsReader& reader, AdNetworkSettings& settings) {
  reader.object("adUnits", [&](JsonSettingsReader& units) {
    units.text("banner1", settings.adUnits.banner1);
    units.text("banner2", settings.adUnits.banner2);
    units.text("mediumRectangle", settings.adUnits.mediumRectangle);
    units.text("interstitial", settings.adUnits.interstitial);
  });
  reader.object("testAdUnits", [&](JsonSettingsReader& units) {
    units.text("banner", settings.testBannerAdUnitId);
    units.text("interstitial", settings.testInterstitialAdUnitId);
  });
  reader.number("initialiseLatencySeconds", settings.initialiseLatencySeconds);
  reader.object("formats", [&](JsonSettingsReader& formats) {
    formats.object("banner", [&](JsonSettingsReader& r) { readFormat(r, settings.banner); });
    formats.object("interstitial", [&](JsonSettingsReader& r) { readFormat(r, settings.interstitial); });
  });
  reader.number("displayFailureRate", settings.displayFailureRate, 0.0, 1.0);
}

void readAnalytics(JsonSettingsReader& reader, AnalyticsSettings& settings) {
  reader.text("databasePath", settings.databasePath);
  // Checks the final value, whether it came from the file or is the default.
  if (settings.databasePath.empty()) reader.fail("databasePath", "must not be empty");
  // The text starts as the name of the current status, so a missing key parses back to the default
  // instead of failing. This needs dependencyStatusFromName() to accept what
  // dependencyStatusName() returns.
  std::string status(dependencyStatusName(settings.dependencyStatus));
  reader.text("dependencyStatus", status);
  const auto parsed = dependencyStatusFromName(status);
  if (!parsed) {
    reader.fail("dependencyStatus",
                "must be one of Available, StorageUnavailable, UpdateRequired, Updating, Disabled, "
                "PermissionDenied, Other");
  }
  settings.dependencyStatus = *parsed;
  reader.number("dependencyCheckLatencySeconds", settings.dependencyCheckLatencySeconds);
}

}  // namespace

SdkSettings SdkSettings::parse(std::string_view jsonText, const std::string& fileLabel) {
  nlohmann::json document;
  // parse_error derives from exception, so its handler must stay first; in the other order a
  // syntax error would be reported as a number out of range.
  try {
    document = nlohmann::json::parse(jsonText);
  } catch (const nlohmann::json::parse_error& error) {
    // The parser's own message quotes the text it last read, which may be the
    // SDK key, so only the position is passed on.
    throw SdkSettingsError(fileLabel + ": not valid JSON (" + lineAndColumn(jsonText, error.byte) + ")");
  } catch (const nlohmann::json::exception&) {
    // Valid JSON the parser cannot hold, such as a number past a double's range.
    throw SdkSettingsError(fileLabel + ": not readable as JSON (a number out of range)");
  }

  SdkSettings settings;
  // The reader keeps a reference to document, which must therefore outlive it.
  JsonSettingsReader reader(document, fileLabel);
  // One key fills two fields, so it is read into a local first. Without the key both simulators
  // get the mediation default, whatever default adNetwork has.
  std::uint64_t seed = settings.adMediation.randomSeed;
  reader.unsignedInteger("randomSeed", seed);
  settings.adMediation.randomSeed = seed;
  settings.adNetwork.randomSeed = seed;
  reader.flag("offlineMode", settings.offlineMode);
  reader.object("adMediation", [&](JsonSettingsReader& r) { readAdMediation(r, settings.adMediation); });
  reader.object("adNetwork", [&](JsonSettingsReader& r) { readAdNetwork(r, settings.adNetwork); });
  reader.object("analytics", [&](JsonSettingsReader& r) { readAnalytics(r, settings.analytics); });
  // Must follow the last read: a key counts as known once it has been asked for, so a key read
  // only below this line would be rejected here.
  reader.rejectUnknownKeys();
  return settings;
}

SdkSettings SdkSettings::readFile(const std::string& path) {
  // Binary mode keeps line ends as they are, so the position in a syntax error counts the bytes of
  // the file itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SdkSettingsError(path + ": cannot open the SDK settings file");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw SdkSettingsError(path + ": cannot read the SDK settings file");
  // An empty file arrives as empty text, which is not valid JSON, so parse() reports it.
  return parse(text.str(), path);
}

}  // namespace engine
