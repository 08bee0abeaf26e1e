/*
 * Maps the game's ad moments to requests on the advertising service, with one helper doing the
 * lookup and the null check for them all. Only initializeSDK keeps state, a flag in the world's
 * GameConstants.
 */
#include "Assets/Scripts/ads/MavroAdHandler.h"

#include "Assets/Scripts/ads/Analytics.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "mediation/MediationSdk.h"

namespace {
// Runs `request` on the advertising service, if there is one.
void forward(engine::World& world, void (MediationSdk::*request)()) {
  // The request is a pointer to a member function without parameters or result, so a service
  // method of another shape can't be passed through here.
  if (MediationSdk* service = MediationSdk::instance(world)) (service->*request)();
}
}  // namespace

void MavroAdHandler::initializeSDK(engine::World& world, bool) {
  if (GameConstants::of(world).firstTimeCheck) return;
  // Set before the banner request, so that a second call does nothing even
  // when the first found no service.
  GameConstants::of(world).firstTimeCheck = true;
  // Later banner changes go through showBanner and hideBanner, which ignore the flag and work
  // before or after this call.
  forward(world, &MediationSdk::ShowMaxBanner);
  Analytics::initialize(true);
}

void MavroAdHandler::showBanner(engine::World& world) { forward(world, &MediationSdk::ShowMaxBanner); }

void MavroAdHandler::hideBanner(engine::World& world) { forward(world, &MediationSdk::HideMaxBanner); }

void MavroAdHandler::showMREC(engine::World& world) { forward(world, &MediationSdk::ShowMaxMREC); }

void MavroAdHandler::hideMREC(engine::World& world) { forward(world, &MediationSdk::HideMaxMREC); }

// The five interstitial functions make the same request; separate names let one moment change
// without touching its callers.
void MavroAdHandler::showPlayButtonInterstitial(engine::World& world) { forward(world, &MediationSdk::ShowInterstitial); }

void MavroAdHandler::showExitInterstitial(engine::World& world) { forward(world, &MediationSdk::ShowInterstitial); }

void MavroAdHandler::showSuccessInterstitial(engine::World& world) { forward(world, &MediationSdk::ShowInterstitial); }

void MavroAdHandler::showFailureInterstitial(engine::World& world) { forward(world, &MediationSdk::ShowInterstitial); }

void MavroAdHandler::showPauseInterstitial(engine::World& world) { forward(world, &MediationSdk::ShowInterstitial); }

void MavroAdHandler::ShowOpenAd(engine::World& world) { forward(world, &MediationSdk::ShowOpenAdIfReady); }
