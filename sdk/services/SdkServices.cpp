/*
 * Builds the three SDKs from one settings object and moves their clocks on together each frame.
 * Overrides go in before construction, since settings_ is const afterwards. The ad simulators
 * receive a callback for reachability instead of a fixed value, so they can follow changes during
 * the run.
 */
#include "sdk/services/SdkServices.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/World.h"

namespace engine {

SdkServices::SdkServices(World& world, const std::filesystem::path& settingsFile, SdkOverrides overrides)
    : SdkServices(world, applyOverrides(SdkSettings::readFile(settingsFile.string()), overrides)) {}

// The SDKs read settings_, not the parameter it was moved from, so settings_ must stay declared
// before them. The lambdas capture this, which ties the simulators to this object's address.
SdkServices::SdkServices(World& world, SdkSettings settings)
    : world_(world),
      settings_(std::move(settings)),
      mediation_(settings_.adMediation, [this] { return internetReachable(); }),
      adNetwork_(settings_.adNetwork, [this] { return internetReachable(); }),
      analytics_(settings_.analytics) {
  analytics_.setEventStoredHandler(world.settings().dataWritten);
}

void SdkServices::beginFrame(World& world) {
  const double realDeltaSeconds = world.time().realDeltaSeconds;
  mediation_.update(realDeltaSeconds);
  adNetwork_.update(realDeltaSeconds);
  analytics_.advance(realDeltaSeconds);
}

bool SdkServices::internetReachable() const { return !settings_.offlineMode && world_.app().internetReachable(); }

SdkSettings SdkServices::applyOverrides(SdkSettings settings, const SdkOverrides& overrides) {
  // The override can only switch offline mode on; false keeps the file's choice.
  if (overrides.offline) settings.offlineMode = true;
  if (overrides.adFillRate) {
    const double fillRate = *overrides.adFillRate;
    // NaN passes both range comparisons, so it needs the isfinite test.
    if (!std::isfinite(fillRate) || fillRate < 0.0 || fillRate > 1.0) {
      throw std::invalid_argument("the ad fill rate must be a number from 0 to 1");
    }
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner,
                            AdFormat::MediumRectangle}) {
      settings.adMediation.format(format).fillRate = fillRate;
    }
    settings.adNetwork.banner.fillRate = fillRate;
    settings.adNetwork.interstitial.fillRate = fillRate;
  }
  return settings;
}

}  // namespace engine
