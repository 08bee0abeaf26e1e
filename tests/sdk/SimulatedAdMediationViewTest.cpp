/*
 * Checks the banner and medium-rectangle views of the simulated mediation SDK, then the revenue
 * event across the ad formats. A view loads on its own once created, but it is visible only when
 * it is both loaded and shown, and an impression is paid for at that point. Tests read the views
 * through snapshots and the events through the fixture's recorder. Events and load results arrive
 * from update(), whereas showing or hiding a loaded view takes effect inside the call.
 */
#include <gtest/gtest.h>

#include <optional>

#include "AdMediationFixture.h"

namespace {

using engine::AdErrorCode;
using engine::AdEventKind;
using engine::AdFormat;
using engine::AdViewPosition;
using engine::AdViewState;

class AdViews : public AdMediationFixture {
 protected:
  // Returns a copy of the matching view, or nothing if there is none. The copy does not follow
  // later changes, so tests ask again after each step. Dereferencing the result directly requires
  // that the view has been created.
  std::optional<AdViewState> view(AdFormat format, const std::string& unit = kUnit) const {
    for (const AdViewState& state : sdk->adViews()) {
      if (state.format == format && state.adUnitId == unit) return state;
    }
    return std::nullopt;
  }
};

TEST_F(AdViews, ABannerLoadsWhenCreatedButIsOnScreenOnlyBetweenShowAndHide) {
  startedSdk();
  sdk->createBanner(kUnit, AdViewPosition::TopCentre);
  sdk->update(kLoadLatency);
  ASSERT_TRUE(view(AdFormat::Banner));
  EXPECT_EQ(view(AdFormat::Banner)->position, AdViewPosition::TopCentre);
  EXPECT_TRUE(view(AdFormat::Banner)->loaded);
  EXPECT_FALSE(view(AdFormat::Banner)->visible());
  EXPECT_EQ(eventNames(), std::vector<std::string>{"Banner Loaded"}) << "no impression while hidden";

  sdk->showBanner(kUnit);
  EXPECT_TRUE(view(AdFormat::Banner)->visible());
  sdk->hideBanner(kUnit);
  EXPECT_FALSE(view(AdFormat::Banner)->visible());
  // The same loaded ad returns to the screen after being hidden. The list below still holds one
  // RevenuePaid, so an impression belongs to the ad and not to the show call.
  sdk->showBanner(kUnit);
  sdk->update(0.0);
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"Banner Loaded", "Banner RevenuePaid"}))
      << "showing the same ad again is not a new impression";
}

TEST_F(AdViews, EachFormatHasItsStandardSizeAtItsPosition) {
  startedSdk();
  sdk->createBanner(kUnit, AdViewPosition::TopCentre);
  sdk->createMediumRectangle(kUnit, AdViewPosition::BottomLeft);
  // No update() has run yet, so a view's size and position must be available as soon as it is
  // created.
  const auto banner = view(AdFormat::Banner);
  const auto rectangle = view(AdFormat::MediumRectangle);
  ASSERT_TRUE(banner && rectangle) << "the same ad unit names one view per format";
  EXPECT_EQ(std::pair(banner->widthDp, banner->heightDp), std::pair(320, 50));
  EXPECT_EQ(std::pair(rectangle->widthDp, rectangle->heightDp), std::pair(300, 250));
  EXPECT_EQ(rectangle->position, AdViewPosition::BottomLeft);

  sdk->update(kLoadLatency);
  sdk->showMediumRectangle(kUnit);
  EXPECT_TRUE(view(AdFormat::MediumRectangle)->visible());
  EXPECT_FALSE(view(AdFormat::Banner)->visible());
  sdk->hideMediumRectangle(kUnit);
  EXPECT_FALSE(view(AdFormat::MediumRectangle)->visible());
}

TEST_F(AdViews, TheBannerBackgroundColourIsKept) {
  startedSdk();
  sdk->createBanner(kUnit, AdViewPosition::TopCentre);
  EXPECT_EQ(view(AdFormat::Banner)->background.alpha, 1.0f) << "opaque until told otherwise";
  sdk->setBannerBackgroundColour(kUnit, {0.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_EQ(view(AdFormat::Banner)->background, (engine::RgbaColour{0.0f, 0.0f, 0.0f, 0.0f}));
}

// A show call for an unknown unit neither creates a view nor leaves a pending request, so the
// banner created afterwards loads but stays hidden.
TEST_F(AdViews, ShowBeforeCreateIsIgnoredAndNotRememberedForLater) {
  startedSdk();
  sdk->showBanner(kUnit);
  EXPECT_TRUE(sdk->adViews().empty());
  sdk->createBanner(kUnit, AdViewPosition::TopCentre);
  sdk->update(kLoadLatency);
  EXPECT_FALSE(view(AdFormat::Banner)->visible());
}

TEST_F(AdViews, AShownViewRefreshesAfterTheIntervalOnScreenOnly) {
  settings.adViewRefreshSeconds = 30.0;
  startedSdk();
  sdk->createBanner(kUnit, AdViewPosition::TopCentre);
  sdk->update(kLoadLatency);
  // More than three refresh intervals pass here, so time spent hidden must not count towards a
  // refresh.
  run(100.0);  // hidden: no refresh
  EXPECT_EQ(eventsOf(AdEventKind::Loaded).size(), 1u);

  sdk->showBanner(kUnit);
  // Long enough for one interval and the load that follows it, but too short for a second refresh,
  // which would need another 30 seconds. That gives two Loaded events, from creation and refresh,
  // and two paid impressions.
  run(30.0 + kLoadLatency + 0.5);
  EXPECT_EQ(eventsOf(AdEventKind::Loaded).size(), 2u);
  EXPECT_EQ(eventsOf(AdEventKind::RevenuePaid).size(), 2u) << "each new ad on screen is an impression";
}

TEST_F(AdViews, AFailedLoadIsReportedAndTriedAgainWhenShown) {
  settings.banner.fillRate = 0.0;
  startedSdk();
  sdk->createBanner(kUnit, AdViewPosition::TopCentre);
  sdk->update(kLoadLatency);
  ASSERT_EQ(eventNames(), std::vector<std::string>{"Banner LoadFailed"});
  EXPECT_EQ(events[0].error.code, AdErrorCode::NoFill);

  // Showing a view that holds no ad starts a new load. With a fill rate of 0 that one fails too,
  // which makes two failures in total.
  sdk->showBanner(kUnit);
  sdk->update(kLoadLatency);
  EXPECT_EQ(eventsOf(AdEventKind::LoadFailed).size(), 2u);
  EXPECT_FALSE(view(AdFormat::Banner)->visible());
}

TEST_F(AdViews, ViewsCreatedBeforeTheStartUpFailAndLoadWhenShownLater) {
  makeSdk();
  sdk->createBanner(kUnit, AdViewPosition::TopCentre);
  // A load refused because the SDK has not started needs no load latency: its failure arrives with
  // the next frame, even one of zero length.
  sdk->update(0.0);
  ASSERT_EQ(eventNames(), std::vector<std::string>{"Banner LoadFailed"});
  EXPECT_EQ(events[0].error.code, AdErrorCode::NotInitialised);

  sdk->setSdkKey(kKey);
  sdk->initialise();
  sdk->update(kInitialiseLatency);
  // The view survived its failed load, so it need not be created again. Showing it now starts a
  // load that can succeed.
  sdk->showBanner(kUnit);
  sdk->update(kLoadLatency);
  EXPECT_TRUE(view(AdFormat::Banner)->visible());
}

// Every impression of every format is paid for exactly once, and the event
// names what the advertising service forwards to analytics.
class RevenuePaid : public AdMediationFixture, public ::testing::WithParamInterface<AdFormat> {
 protected:
  // Produces one impression of the format under test and needs a started SDK. Full-screen ads must
  // finish loading before they are shown, since an early show fails. Views can be shown first, and
  // their impression then happens when the load arrives. A new format needs a branch here as well
  // as a value in the list of instances.
  void makeImpression() {
    switch (GetParam()) {
      case AdFormat::Interstitial:
        sdk->loadInterstitial(kUnit);
        sdk->update(kLoadLatency);
        sdk->showInterstitial(kUnit);
        sdk->closeShownAd();
        break;
      case AdFormat::Rewarded:
        sdk->loadRewarded(kUnit);
        sdk->update(kLoadLatency);
        sdk->showRewarded(kUnit);
        sdk->closeShownAd();
        break;
      case AdFormat::AppOpen:
        sdk->loadAppOpen(kUnit);
        sdk->update(kLoadLatency);
        sdk->showAppOpen(kUnit);
        sdk->closeShownAd();
        break;
      case AdFormat::Banner:
        sdk->createBanner(kUnit, AdViewPosition::TopCentre);
        sdk->showBanner(kUnit);
        sdk->update(kLoadLatency);
        break;
      case AdFormat::MediumRectangle:
        sdk->createMediumRectangle(kUnit, AdViewPosition::BottomLeft);
        sdk->showMediumRectangle(kUnit);
        sdk->update(kLoadLatency);
        break;
    }
    // Delivers the events still waiting from the show and close calls, without moving time.
    sdk->update(0.0);
  }
};

TEST_P(RevenuePaid, OneEventPerImpressionWithNetworkUnitFormatAndRevenue) {
  startedSdk();
  makeImpression();
  const auto paid = eventsOf(AdEventKind::RevenuePaid);
  ASSERT_EQ(paid.size(), 1u);
  const engine::AdInfo& info = paid[0].info;
  EXPECT_EQ(paid[0].format, GetParam());
  EXPECT_EQ(paid[0].adUnitId, kUnit);
  EXPECT_EQ(info.adUnitId, kUnit);
  EXPECT_EQ(info.adFormat, engine::adFormatLabel(GetParam()));
  // Either network and any revenue within the bounds, both ends included, is accepted, so the test
  // does not depend on which one the simulation picks.
  EXPECT_TRUE(info.networkName == "Network A" || info.networkName == "Network B") << info.networkName;
  EXPECT_GE(info.revenueUsd, kRevenueMin);
  EXPECT_LE(info.revenueUsd, kRevenueMax);
}

INSTANTIATE_TEST_SUITE_P(EachFormat, RevenuePaid,
                         ::testing::Values(AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen,
                                           AdFormat::Banner, AdFormat::MediumRectangle),
                         [](const auto& info) { return std::string(formatName(info.param)); });

// The revenue test compares an event's format with adFormatLabel() itself and would not notice a
// changed label. This one pins the literal strings.
TEST(AdFormatLabel, EachFormatHasItsOwnLabel) {
  EXPECT_EQ(engine::adFormatLabel(AdFormat::Interstitial), "INTER");
  EXPECT_EQ(engine::adFormatLabel(AdFormat::Rewarded), "REWARDED");
  EXPECT_EQ(engine::adFormatLabel(AdFormat::AppOpen), "APP_OPEN");
  EXPECT_EQ(engine::adFormatLabel(AdFormat::Banner), "BANNER");
  EXPECT_EQ(engine::adFormatLabel(AdFormat::MediumRectangle), "MREC");
}

}  // namespace
