#pragma once

// Static facade the game's components call for ads, one function per moment
// that may show one. Each call looks the MediationSdk object up again (it can
// be replaced between scenes) and is a no-op when there is none. The calls
// are fire-and-forget: no result, so a caller never waits on an ad.
class MavroAdHandler {
 public:
  MavroAdHandler() = delete;

  // Idempotent within a process: only the first call acts (banner up,
  // analytics started); later ones return. `consent` is accepted for callers' sake and
  // ignored.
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
