#pragma once

// The one place through which the game's scenes ask for an advertisement at a
// named moment of play. Each operation forwards to the advertising service's
// one instance, fetched anew at every call, and does nothing without one.
// Nothing is reported back: callers go on with their own steps at once.
class MavroAdHandler {
 public:
  MavroAdHandler() = delete;

  // The advertising start-up after the privacy step: the first call of a run
  // shows the banner and starts analytics; later calls do nothing. `consent`
  // is not consulted.
  static void initializeSDK(bool consent);
  static void showBanner();
  static void hideBanner();
  static void showMREC();
  static void hideMREC();
  static void showPlayButtonInterstitial();
  static void showExitInterstitial();
  static void showSuccessInterstitial();
  static void showFailureInterstitial();
  static void showPauseInterstitial();
  // Shows a loaded app-open ad, else asks for one.
  static void ShowOpenAd();
};
