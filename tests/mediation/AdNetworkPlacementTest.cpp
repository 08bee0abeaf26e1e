/*
 * Checks the banners, medium rectangle and interstitial that the mediation service places directly
 * through the ad network. Settings are written in the callback given to addService, and placements
 * wait until initSuccess is set, as earlier ones are refused. Results are read from two sides: the
 * simulated network's views and shown interstitial, and the service's log lines. Time moves only
 * through runFor and runUntil, so loading and events need one of them before they can be checked.
 */
#include <string>
#include <vector>

#include "tests/mediation/AdsFixture.h"

using engine::AdNetworkPosition;

class AdNetworkPlacementTest : public AdsFixture {
 protected:
  // Adds a service with known sizes and positions and returns once the ad network has started. A
  // test that needs the state before the start calls addService itself.
  MediationSdk& startService(const std::function<void(MediationSdk&)>& configure = {}) {
    MediationSdk& service = addService([&](MediationSdk& s) {
      s.width = 300;
      s.height = 250;
      s.rectPosition = AdNetworkPosition::BottomRight;
      s.bannerPosition = AdNetworkPosition::Top;
      s.bannerPosition2 = AdNetworkPosition::Bottom;
      // Runs after the defaults so a test can override them. The check is needed because calling
      // an empty std::function throws.
      if (configure) configure(s);
    });
    EXPECT_TRUE(runUntil([&] { return service.initSuccess; }, 2.0));
    return service;
  }
  // Returned by value: a snapshot that later calls on the service do not update.
  std::vector<engine::BannerViewState> views() { return adNetwork().bannerViews(); }
};

struct TestAdsCase {
  const char* name;
  friend void PrintTo(const TestAdsCase& c, std::ostream* out) { *out << c.name; }
  bool testAds;
  const char* banner;
  const char* banner2;
  const char* rect;
  const char* loading;
};

class TestAdUnitSwitch : public AdNetworkPlacementTest, public ::testing::WithParamInterface<TestAdsCase> {};

TEST_P(TestAdUnitSwitch, ExactlyTheFourAdNetworkUnitsChangeBeforeTheAdNetworkStarts) {
  // No time is advanced after this, so the unit ids are seen before the network start can answer.
  MediationSdk& service = addService([](MediationSdk& s) { s.TestAds = GetParam().testAds; });
  // Creation has run, the ad-network start has been asked for and has not answered.
  EXPECT_FALSE(service.initSuccess);
  EXPECT_EQ(service.BannerID, GetParam().banner);
  EXPECT_EQ(service.BannerID2, GetParam().banner2);
  EXPECT_EQ(service.RectID, GetParam().rect);
  EXPECT_EQ(service.LoadingID, GetParam().loading);
  // From here on the ids belong to the mediation side and have to stay the same whether the switch
  // is on or off.
  EXPECT_EQ(service.maxBannerID, "med-banner");
  EXPECT_EQ(service.maxMrecID, "med-mrec");
  EXPECT_EQ(service.AppOpenID, "med-app-open");
  EXPECT_EQ(service.InterstitialID, "med-interstitial");
  EXPECT_EQ(service.RewardedID, "med-rewarded");
  EXPECT_EQ(service.maxSdkKey, kSdkKey);
}

// With the switch on, both banners and the rectangle share one unit id, while the interstitial has
// its own.
INSTANTIATE_TEST_SUITE_P(
    Switch, TestAdUnitSwitch,
    ::testing::Values(TestAdsCase{"Off", false, "net-banner-1", "net-banner-2", "net-mrec", "net-interstitial"},
                      TestAdsCase{"On", true, "ca-app-pub-3940256099942544/6300978111",
                                  "ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/6300978111",
                                  "ca-app-pub-3940256099942544/1033173712"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetworkPlacementTest, PlacementsBeforeTheAdNetworkHasStartedAreRefused) {
  MediationSdk& service = addService();
  service.ShowAdmobBanner();
  service.ShowAdmobMREC();
  // One line per refused call: the banner and the rectangle log the same text.
  EXPECT_EQ(logCount("Mobile Ads Initialization Failed"), 2u);
  EXPECT_TRUE(views().empty());
  // Even once the network has started, the refused placements are not what is counted here, just
  // the single start line.
  ASSERT_TRUE(runUntil([&] { return service.initSuccess; }, 2.0));
  EXPECT_EQ(logCount("Mobile Ads Initialized"), 1u);
}

TEST_F(AdNetworkPlacementTest, TheMediumRectangleExistsOnceUntilHiddenAndCanThenBeMadeAgain) {
  MediationSdk& service = startService();
  service.ShowAdmobMREC();
  service.ShowAdmobMREC();
  ASSERT_EQ(views().size(), 1u);
  // Copied because views() returns a temporary and the id is needed after this view is gone.
  const engine::BannerViewState first = views()[0];
  EXPECT_EQ(first.adUnitId, "net-mrec");
  EXPECT_EQ(first.size, engine::AdSize::custom(300, 250));
  EXPECT_EQ(first.position, AdNetworkPosition::BottomRight);

  service.HideAdmobMREC();
  EXPECT_TRUE(views().empty());
  EXPECT_FALSE(service.rectBannerView.has_value());
  service.ShowAdmobMREC();
  ASSERT_EQ(views().size(), 1u);
  // A different id proves that a new view was made and the hidden one was not brought back.
  EXPECT_NE(views()[0].id, first.id);
  // A new view has to load before it is visible, so time must pass first.
  runFor(1.1);
  EXPECT_TRUE(views()[0].visible());
}

struct BannerCase {
  const char* name;
  friend void PrintTo(const BannerCase& c, std::ostream* out) { *out << c.name; }
  bool twoBanner;
  std::vector<std::string> adUnits;
};

class BannerRequests : public AdNetworkPlacementTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerRequests, TheSecondBannerIsRequestedOnlyWhenSet) {
  MediationSdk& service = startService([](MediationSdk& s) { s.twoBanner = GetParam().twoBanner; });
  service.ShowAdmobBanner();
  std::vector<std::string> units;
  // Collected in the order the network lists them, so the comparison covers the order of the
  // requests as well as their number.
  for (const auto& view : views()) units.push_back(view.adUnitId);
  EXPECT_EQ(units, GetParam().adUnits);
  EXPECT_EQ(logCount("Banner Ad 1 Req"), 1u);
  EXPECT_EQ(logCount("Banner Ad 2 Req"), GetParam().twoBanner ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Banners, BannerRequests,
    ::testing::Values(BannerCase{"One", false, {"net-banner-1"}},
                      BannerCase{"Two", true, {"net-banner-1", "net-banner-2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetworkPlacementTest, HidingBannerOneLeavesBannerTwoAndARepeatedRequestLeavesNoStrayBanner) {
  MediationSdk& service = startService([](MediationSdk& s) { s.twoBanner = true; });
  // Hiding with no banner present must be harmless.
  service.HideBanner();  // nothing requested yet
  EXPECT_TRUE(views().empty());

  service.ShowAdmobBanner();
  service.ShowAdmobBanner();
  // Two calls with two banners each make four requests, and two views remain. More would mean that
  // a replaced view was never destroyed and could no longer be hidden through the service.
  EXPECT_EQ(views().size(), 2u) << "a new request replaces each earlier banner";
  service.HideBanner();
  ASSERT_EQ(views().size(), 1u);
  EXPECT_EQ(views()[0].adUnitId, "net-banner-2");
  EXPECT_EQ(views()[0].position, AdNetworkPosition::Bottom);
}

TEST_F(AdNetworkPlacementTest, TheInterstitialSlotLoadsOnceStartedShowsAndReloadsAfterClosing) {
  MediationSdk& service = addService();
  service.ShowAdmobInterstitial();
  // The call comes before the network has started, so the slot is empty; it logs the refusal and
  // shows nothing.
  EXPECT_EQ(logCount("Interstitial Not Ready Yet"), 1u);

  // The slot is filled when the load finishes, not when it is requested, which makes it the signal
  // to wait for.
  ASSERT_TRUE(runUntil([&] { return service.loadingIntAd.has_value(); }, 5.0));
  EXPECT_EQ(logCount("Loading Interstitial"), 1u);
  // Matched by prefix because the line continues with the response; the paid line below is treated
  // the same way for its value.
  EXPECT_EQ(engine::Log::shared().countPrefix("Interstitial Loaded With Response : "), 1u);
  service.ShowAdmobInterstitial();
  EXPECT_EQ(logCount("Showing Interstitial"), 1u);
  // The opened, impression and paid events are checked after time has moved on, not straight after
  // the show call.
  runFor(0.1);
  ASSERT_TRUE(adNetwork().shownInterstitial().has_value());
  EXPECT_EQ(logCount("Interstitial Full Ccreen Content Opened."), 1u);
  EXPECT_EQ(logCount("Interstitial Recorded Impression."), 1u);
  EXPECT_EQ(engine::Log::shared().countPrefix("Interstitial Paid "), 1u);

  ASSERT_TRUE(adNetwork().closeShownInterstitial());
  runFor(0.1);
  EXPECT_EQ(logCount("Interstitial Full Screen Content Closed."), 1u);
  EXPECT_EQ(logCount("Loading Interstitial"), 2u);
  // Closing starts the second load at once, but 0.1 s is too short for it to finish, so the slot
  // is still empty.
  EXPECT_FALSE(service.loadingIntAd.has_value());
}

TEST_F(AdNetworkPlacementTest, AFailedInterstitialLoadIsAnErrorLineWithTheSdkMessage) {
  // Set before the service is added, so that its first load already finds no ad.
  settings.adNetwork.interstitial.fillRate = 0.0;
  MediationSdk& service = addService();
  // The prefix has to match the logged text letter for letter, including how it begins.
  ASSERT_TRUE(runUntil(
      [] { return engine::Log::shared().countPrefix("nterstitial Failed To Load Ad With Error : ") == 1; }, 5.0));
  EXPECT_EQ(logCount("nterstitial Failed To Load Ad With Error : " +
                     engine::AdError::of(engine::AdErrorCode::NoFill).message),
            1u);
  EXPECT_FALSE(service.loadingIntAd.has_value());
  // Time enough for a second attempt to show up in the log; the count staying at 1 shows that none
  // was made.
  runFor(5.0);
  EXPECT_EQ(logCount("Loading Interstitial"), 1u) << "nothing retries a failed load";
}
