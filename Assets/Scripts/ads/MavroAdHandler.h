#pragma once

namespace engine {
class World;
}

// Static facade the game's components call for ads, one function per moment
// that may show one, for the run `world` plays. Each call looks the run's
// MediationSdk object up again (it can be replaced between scenes) and is a
// no-op when there is none. The calls
// are fire-and-forget: no result, so a caller never waits on an ad.
class MavroAdHandler {
 public:
  MavroAdHandler() = delete;

  // Idempotent within a run: only the first call acts (banner up,
  // analytics started); later ones return. `consent` is accepted for callers' sake and
  // ignored.
  static void initializeSDK(engine::World& world, bool consent);
  static void showBanner(engine::World& world);
  static void hideBanner(engine::World& world);
  static void showMREC(engine::World& world);
  static void hideMREC(engine::World& world);
  static void showPlayButtonInterstitial(engine::World& world);
  static void showExitInterstitial(engine::World& world);
  static void showSuccessInterstitial(engine::World& world);
  static void showFailureInterstitial(engine::World& world);
  static void showPauseInterstitial(engine::World& world);
  // Shows a loaded app-open ad, else asks for one.
  static void ShowOpenAd(engine::World& world);
};
