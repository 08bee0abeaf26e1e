/*
 * Drives the static MavroAdHandler calls against a simulated mediation SDK and checks which ad
 * ends up on screen. The fixture builds the world on first use, and the ad service is added
 * separately, so a test can call the handler before the service exists, before its ads are loaded,
 * or after. Time passes only through runFor, so start-up, loading and display need simulated
 * seconds between a call and its check.
 */
#include <functional>
#include <string>

#include "Assets/Scripts/ads/MavroAdHandler.h"
#include "tests/mediation/AdsFixture.h"

using engine::AdFormat;

class AdFacadeTest : public AdsFixture {
 protected:
  // The service started and every format loaded.
  void startService() {
    addService();
    // Start-up and loading take 1.0 s and 2.0 s one after the other; the rest is slack.
    runFor(kMediationStartUpSeconds + kLoadSeconds + 0.2);
  }
  // Returns a copy of the state at this moment, so call it again after each change. It is empty if
  // the SDK has no view of that format.
  std::optional<engine::AdViewState> view(AdFormat format) {
    for (const auto& v : mediation().adViews()) {
      if (v.format == format) return v;
    }
    return std::nullopt;
  }
};

TEST_F(AdFacadeTest, TheAdStartUpShowsTheBannerOnlyOnTheFirstCallOfARun) {
  startService();
  MavroAdHandler::initializeSDK(world(), false);
  EXPECT_TRUE(GameConstants::of(world()).firstTimeCheck);
  ASSERT_TRUE(view(AdFormat::Banner).has_value());
  EXPECT_TRUE(view(AdFormat::Banner)->visible());

  // Hidden first, so that a second start-up showing the banner again would be noticed.
  MavroAdHandler::hideBanner(world());
  MavroAdHandler::initializeSDK(world(), true);
  runFor(0.1);
  EXPECT_FALSE(view(AdFormat::Banner)->shown) << "a second start-up in the same run does nothing";
}

TEST_F(AdFacadeTest, TheAdStartUpCountsAsDoneEvenWithoutAService) {
  // This call uses up the one start-up of the run with no service to show anything, so the later
  // call leaves the loaded banner hidden.
  MavroAdHandler::initializeSDK(world(), false);
  EXPECT_TRUE(GameConstants::of(world()).firstTimeCheck);
  startService();
  MavroAdHandler::initializeSDK(world(), false);
  EXPECT_FALSE(view(AdFormat::Banner)->shown);
}

TEST_F(AdFacadeTest, TheMediumRectangleIsOnScreenBetweenShowAndHide) {
  startService();
  MavroAdHandler::showMREC(world());
  EXPECT_TRUE(view(AdFormat::MediumRectangle)->visible());
  MavroAdHandler::hideMREC(world());
  EXPECT_FALSE(view(AdFormat::MediumRectangle)->shown);
  MavroAdHandler::showBanner(world());
  EXPECT_TRUE(view(AdFormat::Banner)->visible());
}

struct MomentCase {
  const char* name;
  friend void PrintTo(const MomentCase& c, std::ostream* out) { *out << c.name; }
  void (*moment)(engine::World&);
};

// The fixture already brings in testing::Test, so only the parameter interface is added here.
class InterstitialMoments : public AdFacadeTest, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(InterstitialMoments, EachMomentShowsTheLoadedInterstitialAndOtherwiseNothing) {
  GetParam().moment(world());  // no service yet: skipped without a word
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);

  addService();
  // Called before any simulated time has passed, so the SDK has not even started up.
  GetParam().moment(world());  // not loaded yet
  runFor(0.1);
  EXPECT_FALSE(mediation().shownFullScreenAd().has_value());

  runFor(kMediationStartUpSeconds + kLoadSeconds + 0.1);
  GetParam().moment(world());
  runFor(0.1);
  // Ends the test if nothing is shown, since the next line dereferences the optional.
  ASSERT_TRUE(mediation().shownFullScreenAd().has_value());
  EXPECT_EQ(mediation().shownFullScreenAd()->format, AdFormat::Interstitial);
}

INSTANTIATE_TEST_SUITE_P(Facade, InterstitialMoments,
                         ::testing::Values(MomentCase{"PlayButton", &MavroAdHandler::showPlayButtonInterstitial},
                                           MomentCase{"Exit", &MavroAdHandler::showExitInterstitial},
                                           MomentCase{"Success", &MavroAdHandler::showSuccessInterstitial},
                                           MomentCase{"Failure", &MavroAdHandler::showFailureInterstitial},
                                           MomentCase{"Pause", &MavroAdHandler::showPauseInterstitial}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdFacadeTest, TheAppOpenMomentShowsAReadyAdOrRequestsOne) {
  startService();
  // The ad is already loaded at this point, so the call shows it directly.
  MavroAdHandler::ShowOpenAd(world());
  runFor(0.1);
  ASSERT_TRUE(mediation().shownFullScreenAd().has_value());
  EXPECT_EQ(mediation().shownFullScreenAd()->format, AdFormat::AppOpen);
}
