#include "Assets/Scripts/ads/MavroAdHandler.h"

#include "Assets/Scripts/ads/Analytics.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "mediation/MediationSdk.h"

namespace {
// Runs `request` on the advertising service, if there is one.
void forward(void (MediationSdk::*request)()) {
  if (MediationSdk* service = MediationSdk::instance()) (service->*request)();
}
}  // namespace

void MavroAdHandler::initializeSDK(bool) {
  if (GameConstants::firstTimeCheck) return;
  // Set before the banner request, so that a second call does nothing even
  // when the first found no service.
  GameConstants::firstTimeCheck = true;
  forward(&MediationSdk::ShowMaxBanner);
  Analytics::initialize(true);
}

void MavroAdHandler::showBanner() { forward(&MediationSdk::ShowMaxBanner); }

void MavroAdHandler::hideBanner() { forward(&MediationSdk::HideMaxBanner); }

void MavroAdHandler::showMREC() { forward(&MediationSdk::ShowMaxMREC); }

void MavroAdHandler::hideMREC() { forward(&MediationSdk::HideMaxMREC); }

void MavroAdHandler::showPlayButtonInterstitial() { forward(&MediationSdk::ShowInterstitial); }

void MavroAdHandler::showExitInterstitial() { forward(&MediationSdk::ShowInterstitial); }

void MavroAdHandler::showSuccessInterstitial() { forward(&MediationSdk::ShowInterstitial); }

void MavroAdHandler::showFailureInterstitial() { forward(&MediationSdk::ShowInterstitial); }

void MavroAdHandler::showPauseInterstitial() { forward(&MediationSdk::ShowInterstitial); }

void MavroAdHandler::ShowOpenAd() { forward(&MediationSdk::ShowOpenAdIfReady); }
