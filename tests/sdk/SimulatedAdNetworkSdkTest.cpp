/*
 * Checks the simulated ad-network SDK from start-up through banner views to interstitial ads. One
 * fixture serves the three groups: it holds the settings, the connection flag and the recorded
 * interstitial events, and builds the SDK from them. Requests return at once, and their answers
 * and events come from a later update(), so tests move time on before they look. Banner views and
 * interstitials are addressed by id, and ids of destroyed ones must remain usable without effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "sdk/simulation/SimulatedAdNetworkSdk.h"

namespace {

using engine::AdErrorCode;
using engine::AdNetworkPosition;
using engine::AdSize;
using engine::BannerViewId;
using engine::BannerViewState;
using engine::InterstitialAdId;
using engine::InterstitialLoadResult;

// An ad-network SDK with certain outcomes (fill 1, no display failure); a test
// changes the setting it is about before makeSdk().
class AdNetworkFixture : public ::testing::Test {
 protected:
  static constexpr double kInitialiseLatency = 0.5;
  static constexpr double kLoadLatency = 1.0;
  inline static const std::string kUnit = "network-unit";

  // The first number of each group is the fill rate, the second the load latency, and the last two
  // the revenue range in US dollars. The log is shared by the whole process, so lines from earlier
  // tests are cleared.
  void SetUp() override {
    engine::Log::shared().clear();
    settings.initialiseLatencySeconds = kInitialiseLatency;
    settings.banner = {1.0, kLoadLatency, 0.001, 0.002};
    settings.interstitial = {1.0, kLoadLatency, 0.01, 0.02};
    settings.displayFailureRate = 0.0;
  }

  // Replaces any SDK from an earlier case, so its views, ads and pending answers are gone. The
  // connection is passed as a function that reads the flag whenever it is called, which lets a
  // test go offline in the middle of a request.
  engine::SimulatedAdNetworkSdk& makeSdk() {
    sdk = std::make_unique<engine::SimulatedAdNetworkSdk>(settings, [this] { return online; });
    return *sdk;
  }

  engine::SimulatedAdNetworkSdk& startedSdk() {
    makeSdk();
    sdk->initialise(nullptr);
    sdk->update(kInitialiseLatency);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns a reference.
    EXPECT_TRUE(sdk->isInitialised());
    return *sdk;
  }

  // Returns a copy of the view's state, or nothing once the id has been destroyed. Ask again after
  // each step, as the copy does not change with the SDK.
  std::optional<BannerViewState> view(BannerViewId id) const {
    for (const BannerViewState& state : sdk->bannerViews()) {
      if (state.id == id) return state;
    }
    return std::nullopt;
  }

  // Loads an interstitial for `unit` and waits for the answer.
  InterstitialLoadResult loadInterstitial(const std::string& unit = kUnit) {
    // The callback writes to this local by reference, so the answer has to arrive before the
    // function returns. The update below covers the whole load latency for that reason.
    std::optional<InterstitialLoadResult> answer;
    sdk->loadInterstitial(unit, [&](const InterstitialLoadResult& result) { answer = result; });
    EXPECT_FALSE(answer) << "never inside the call";
    sdk->update(kLoadLatency);
    EXPECT_TRUE(answer);
    // If no answer came, the expectation above has already failed the test, and a default result
    // is returned instead of reading an empty optional.
    return answer.value_or(InterstitialLoadResult{});
  }

  // Records the events of `ad` by name, in order.
  void record(InterstitialAdId ad) {
    // Call this before the update() that raises the events, since it captures only what is
    // delivered afterwards. The names accumulate in order, while `paid` and `failure` keep just
    // the latest value.
    engine::InterstitialAdHandlers handlers;
    handlers.onPaid = [this](const engine::AdValue& value) {
      events.push_back("paid");
      paid = value;
    };
    handlers.onImpressionRecorded = [this] { events.push_back("impression"); };
    handlers.onClicked = [this] { events.push_back("clicked"); };
    handlers.onFullScreenOpened = [this] { events.push_back("opened"); };
    handlers.onFullScreenClosed = [this] { events.push_back("closed"); };
    handlers.onFullScreenFailed = [this](const engine::AdError& error) {
      events.push_back("failed");
      failure = error;
    };
    sdk->setInterstitialHandlers(ad, handlers);
  }

  engine::AdNetworkSettings settings;
  // Read by the SDK through the function given in makeSdk(). It is declared before `sdk` and
  // therefore destroyed after it, so that function never reads a dead flag.
  bool online = true;
  std::unique_ptr<engine::SimulatedAdNetworkSdk> sdk;
  std::vector<std::string> events;
  engine::AdValue paid;
  engine::AdError failure;
};

using AdNetworkStartUp = AdNetworkFixture;

TEST_F(AdNetworkStartUp, EveryWaitingCallbackRunsFromUpdateOnceTheLatencyHasPassed) {
  makeSdk();
  int first = 0;
  int second = 0;
  sdk->initialise([&](const engine::AdNetworkInitStatus& status) {
    ++first;
    EXPECT_TRUE(status.adSourcesReady);
  });
  // A second call during start-up joins the wait: its callback is neither dropped nor does it
  // replace the first, and each runs exactly once.
  sdk->initialise([&](const engine::AdNetworkInitStatus&) { ++second; });
  sdk->update(kInitialiseLatency - 0.01);
  EXPECT_EQ(first + second, 0);
  sdk->update(0.01);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  int late = 0;
  sdk->initialise([&](const engine::AdNetworkInitStatus&) { ++late; });
  EXPECT_EQ(late, 0) << "an SDK already started still answers from update";
  sdk->update(0.0);
  EXPECT_EQ(late, 1);
}

// Being offline does not hold back the answer. The callback still runs after the latency, and the
// missing connection shows only in the status it receives.
TEST_F(AdNetworkStartUp, OfflineItStartsWithItsAdSourcesNotReady) {
  online = false;
  makeSdk();
  std::optional<engine::AdNetworkInitStatus> answer;
  sdk->initialise([&](const engine::AdNetworkInitStatus& status) { answer = status; });
  sdk->update(kInitialiseLatency);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->adSourcesReady);
}

using BannerViews = AdNetworkFixture;

TEST_F(BannerViews, AViewKeepsItsSizeAndPositionAndIsOnScreenOnceLoadedUntilHidden) {
  startedSdk();
  const BannerViewId standard = sdk->createBannerView(kUnit, AdSize::standardBanner(), AdNetworkPosition::Top);
  const BannerViewId custom = sdk->createBannerView(kUnit, AdSize::custom(300, 250), AdNetworkPosition::BottomLeft);
  EXPECT_NE(standard, custom);
  // The standard banner is 320 by 50, and it compares equal to a custom size with the same
  // numbers.
  EXPECT_EQ(view(standard)->size, AdSize::custom(320, 50));
  EXPECT_EQ(view(custom)->size, AdSize::custom(300, 250));
  EXPECT_EQ(view(custom)->position, AdNetworkPosition::BottomLeft);
  EXPECT_FALSE(view(standard)->visible()) << "nothing to show before a load";

  sdk->loadBannerView(standard);
  EXPECT_TRUE(view(standard)->loading);
  sdk->update(kLoadLatency);
  EXPECT_TRUE(view(standard)->visible()) << "a loaded view shows without a show call";
  // The second view was never loaded, which shows that loading works per view even though both use
  // the same ad unit.
  EXPECT_FALSE(view(custom)->visible());

  sdk->hideBannerView(standard);
  EXPECT_FALSE(view(standard)->visible());
  sdk->showBannerView(standard);
  EXPECT_TRUE(view(standard)->visible());
}

TEST_F(BannerViews, ADestroyedViewIsGoneAndItsIdStaysHarmless) {
  startedSdk();
  const BannerViewId id = sdk->createBannerView(kUnit, AdSize::standardBanner(), AdNetworkPosition::Top);
  sdk->loadBannerView(id);
  sdk->destroyBannerView(id);  // while its load is under way
  // The load would have been answered in this frame. Its result must not bring the destroyed view
  // back.
  sdk->update(kLoadLatency);
  EXPECT_FALSE(view(id));
  sdk->showBannerView(id);
  sdk->loadBannerView(id);
  sdk->hideBannerView(id);
  sdk->destroyBannerView(id);
  sdk->update(kLoadLatency);
  EXPECT_TRUE(sdk->bannerViews().empty());
}

TEST_F(BannerViews, LoadsThatCannotFillLeaveTheViewEmptyWithTheReason) {
  struct Case {
    const char* label;
    bool started;
    std::string unit;
    AdSize size;
    double fillRate;
    // Applied after the load has been requested, so the offline case loses its connection while
    // waiting for the answer.
    bool onlineWhenAnswering;
    AdErrorCode expected;
  };
  const Case cases[] = {
      {"before start-up", false, kUnit, AdSize::standardBanner(), 1.0, true, AdErrorCode::NotInitialised},
      {"empty ad unit", true, "", AdSize::standardBanner(), 1.0, true, AdErrorCode::InvalidRequest},
      {"no width", true, kUnit, AdSize::custom(0, 250), 1.0, true, AdErrorCode::InvalidRequest},
      {"no fill", true, kUnit, AdSize::standardBanner(), 0.0, true, AdErrorCode::NoFill},
      {"offline", true, kUnit, AdSize::standardBanner(), 1.0, false, AdErrorCode::NoNetwork},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    settings.banner.fillRate = c.fillRate;
    // Each case begins online, so a connection dropped by one case cannot affect the start-up of
    // the next.
    online = true;
    if (c.started) startedSdk();
    else makeSdk();
    const BannerViewId id = sdk->createBannerView(c.unit, c.size, AdNetworkPosition::Top);
    sdk->loadBannerView(id);
    online = c.onlineWhenAnswering;
    sdk->update(kLoadLatency);
    // A failed load leaves the view in place, so it can still be looked up by id and carries the
    // reason.
    EXPECT_FALSE(view(id)->loaded);
    ASSERT_TRUE(view(id)->lastLoadError);
    EXPECT_EQ(view(id)->lastLoadError->code, c.expected);
  }
}

TEST_F(BannerViews, PublishedTestAdUnitsAlwaysFillAndAreMarked) {
  // At this rate an ordinary ad unit gets NoFill, so a visible view shows that the test unit
  // bypasses the fill rate.
  settings.banner.fillRate = 0.0;
  startedSdk();
  const BannerViewId id =
      sdk->createBannerView(settings.testBannerAdUnitId, AdSize::standardBanner(), AdNetworkPosition::Bottom);
  sdk->loadBannerView(id);
  sdk->update(kLoadLatency);
  EXPECT_TRUE(view(id)->visible());
  EXPECT_TRUE(view(id)->testAd);
}

using NetworkInterstitials = AdNetworkFixture;

TEST_F(NetworkInterstitials, ALoadedAdShowsOnceUntilClosedWithItsEventsInOrder) {
  startedSdk();
  const InterstitialLoadResult result = loadInterstitial();
  ASSERT_TRUE(result.ad);
  EXPECT_FALSE(result.error);
  EXPECT_NE(result.responseInfo.find(kUnit), std::string::npos) << result.responseInfo;
  record(*result.ad);
  EXPECT_TRUE(sdk->canShowInterstitial(*result.ad));

  sdk->showInterstitial(*result.ad);
  EXPECT_FALSE(sdk->canShowInterstitial(*result.ad));
  ASSERT_TRUE(sdk->shownInterstitial());
  EXPECT_EQ(sdk->shownInterstitial()->adUnitId, kUnit);
  // One update both delivers the events waiting from the show call and adds its 3 seconds to the
  // time on screen.
  sdk->update(3.0);
  EXPECT_DOUBLE_EQ(sdk->shownInterstitial()->secondsShown, 3.0);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid"}));
  // Values are in millionths of a dollar, so the range of 0.01 to 0.02 set in SetUp() becomes
  // 10,000 to 20,000.
  EXPECT_GE(paid.valueMicros, 10'000);
  EXPECT_LE(paid.valueMicros, 20'000);
  EXPECT_EQ(paid.currencyCode, "USD");

  EXPECT_TRUE(sdk->clickShownInterstitial());
  EXPECT_FALSE(sdk->clickShownInterstitial()) << "one click per show";
  EXPECT_TRUE(sdk->closeShownInterstitial());
  EXPECT_FALSE(sdk->shownInterstitial());
  sdk->update(0.0);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid", "clicked", "closed"}));

  // The ad was used up by its first show. Its handlers are still attached after the close, so the
  // refusal reaches them as a failure event.
  sdk->showInterstitial(*result.ad);
  sdk->update(0.0);
  EXPECT_EQ(events.back(), "failed");
  EXPECT_EQ(failure.code, AdErrorCode::AdNotReady);
}

TEST_F(NetworkInterstitials, LoadsWithoutAnAdAnswerWithTheReason) {
  struct Case {
    const char* label;
    bool started;
    double fillRate;
    bool onlineWhenAnswering;
    AdErrorCode expected;
  };
  const Case cases[] = {
      {"before start-up", false, 1.0, true, AdErrorCode::NotInitialised},
      {"no fill", true, 0.0, true, AdErrorCode::NoFill},
      {"offline", true, 1.0, false, AdErrorCode::NoNetwork},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    settings.interstitial.fillRate = c.fillRate;
    online = true;
    if (c.started) startedSdk();
    else makeSdk();
    std::optional<InterstitialLoadResult> answer;
    sdk->loadInterstitial(kUnit, [&](const InterstitialLoadResult& result) { answer = result; });
    // Changed between the request and the answer: the connection counts when the load completes,
    // not just when it is asked for.
    online = c.onlineWhenAnswering;
    sdk->update(kLoadLatency);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ad);
    ASSERT_TRUE(answer->error);
    EXPECT_EQ(answer->error->code, c.expected);
    EXPECT_FALSE(answer->error->message.empty());
  }
}

TEST_F(NetworkInterstitials, TestAdsAlwaysFillAndEarnNothing) {
  settings.interstitial.fillRate = 0.0;
  startedSdk();
  const InterstitialLoadResult result = loadInterstitial(settings.testInterstitialAdUnitId);
  ASSERT_TRUE(result.ad);
  record(*result.ad);
  sdk->showInterstitial(*result.ad);
  sdk->update(0.0);
  EXPECT_TRUE(sdk->shownInterstitial()->testAd);
  EXPECT_EQ(paid.valueMicros, 0);
}

// Loading still succeeds, as the fill rate stays 1, and the failure comes only at the show. The ad
// is spent even though it never appeared, and neither an impression nor a payment is reported.
TEST_F(NetworkInterstitials, ADisplayFailureUsesTheAdAndShowsNothing) {
  settings.displayFailureRate = 1.0;
  startedSdk();
  const InterstitialAdId ad = *loadInterstitial().ad;
  record(ad);
  sdk->showInterstitial(ad);
  sdk->update(0.0);
  EXPECT_FALSE(sdk->shownInterstitial());
  EXPECT_EQ(events, std::vector<std::string>{"failed"});
  EXPECT_EQ(failure.code, AdErrorCode::DisplayFailed);
  EXPECT_FALSE(sdk->canShowInterstitial(ad));
}

TEST_F(NetworkInterstitials, ASecondAdCannotCoverTheFirst) {
  startedSdk();
  const InterstitialAdId first = *loadInterstitial().ad;
  const InterstitialAdId second = *loadInterstitial().ad;
  // Handlers are set for the second ad alone, so the recorded failure can only be its own. Unlike
  // a display failure, this refusal leaves the ad ready to show later.
  record(second);
  sdk->showInterstitial(first);
  sdk->showInterstitial(second);
  sdk->update(0.0);
  EXPECT_EQ(sdk->shownInterstitial()->id, first);
  EXPECT_EQ(failure.code, AdErrorCode::FullScreenAdAlreadyShowing);
  EXPECT_TRUE(sdk->canShowInterstitial(second));
}

TEST_F(NetworkInterstitials, ADestroyedAdLeavesTheScreenAndRaisesNothingMore) {
  startedSdk();
  const InterstitialAdId ad = *loadInterstitial().ad;
  record(ad);
  sdk->showInterstitial(ad);
  // The show has already happened, but its events are still waiting for update(). Destroying the
  // ad must clear the screen and discard them.
  sdk->destroyInterstitial(ad);  // before its events are raised
  sdk->update(0.0);
  EXPECT_FALSE(sdk->shownInterstitial());
  EXPECT_FALSE(sdk->canShowInterstitial(ad));
  EXPECT_TRUE(events.empty());
  // An id that was destroyed can be shown again without effect: nothing appears, so there is
  // nothing to close.
  sdk->showInterstitial(ad);
  EXPECT_FALSE(sdk->closeShownInterstitial());
}

TEST_F(NetworkInterstitials, AHandlerMayDestroyItsAdAndLoadTheNext) {
  startedSdk();
  const InterstitialAdId ad = *loadInterstitial().ad;
  std::optional<InterstitialLoadResult> next;
  engine::InterstitialAdHandlers handlers;
  handlers.onFullScreenClosed = [&] {
    // Destroys the ad whose handler is running at this moment, so the SDK must not rely on that
    // ad's state once the handler returns.
    sdk->destroyInterstitial(ad);
    sdk->loadInterstitial(kUnit, [&](const InterstitialLoadResult& result) { next = result; });
  };
  sdk->setInterstitialHandlers(ad, handlers);
  sdk->showInterstitial(ad);
  sdk->closeShownInterstitial();
  // Raises the close event, and with it the new request. The next update then covers the load
  // latency counted from here.
  sdk->update(0.0);
  sdk->update(kLoadLatency);
  ASSERT_TRUE(next && next->ad);
  EXPECT_NE(*next->ad, ad);
  EXPECT_TRUE(sdk->canShowInterstitial(*next->ad));
}

}  // namespace
