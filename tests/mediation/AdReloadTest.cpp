/*
 * Drives the ad service through failed loads, closed ads and failed displays, and checks when it
 * asks for the next ad. Each test changes `settings` first, then adds the service, which builds
 * the world, and then steps simulated time and reads the result from the log or the simulated
 * mediation SDK. A failed load is followed by a delayed request, a used-up ad by an immediate one.
 * The time windows are cut close around the fixture's start-up and load times, so a change to
 * those constants means working them out again.
 */
#include <functional>
#include <string>

#include "sdk/ads/AdError.h"
#include "tests/mediation/AdsFixture.h"

using engine::AdFormat;

struct LoadFailureCase {
  const char* name;
  // GoogleTest finds this through argument-dependent lookup, so a failing case is reported by its
  // name instead of as raw bytes.
  friend void PrintTo(const LoadFailureCase& c, std::ostream* out) { *out << c.name; }
  AdFormat format;
  const char* logPrefix;
};

class LoadFailureRetry : public AdsFixture, public ::testing::WithParamInterface<LoadFailureCase> {
 protected:
  std::size_t failures() { return engine::Log::shared().countPrefix(GetParam().logPrefix); }
};

TEST_P(LoadFailureRetry, ANewRequestFollowsThreeSecondsOfGameTimeAndWaitsWhilePaused) {
  // Has to come before addService(), which builds the world from these settings.
  settings.adMediation.format(GetParam().format).fillRate = 0.0;
  addService();
  // Start-up 1 s, then the load fails after its 2 s latency.
  ASSERT_TRUE(runUntil([&] { return failures() == 1; }, 4.0));
  EXPECT_EQ(logCount(GetParam().logPrefix + engine::AdError::of(engine::AdErrorCode::NoFill).message), 1u);

  runFor(0.5);
  world().setTimeScale(0.0f);
  runFor(10.0);
  EXPECT_EQ(failures(), 1u) << "the 3 s retry waits for the game to run again";
  world().setTimeScale(1.0f);
  // 2.5 s of the retry delay are left, then the request's 2 s latency.
  runFor(4.3);
  // Game time since the first failure is now 0.5 + 4.3 = 4.8 s, just short of the second failure
  // at 3 + 2 = 5 s. The next step reaches 5.2 s, and the last one 10.2 s, past the third failure
  // at 10 s.
  EXPECT_EQ(failures(), 1u);
  runFor(0.4);
  EXPECT_EQ(failures(), 2u);
  runFor(5.0);
  EXPECT_EQ(failures(), 3u) << "retried without limit";
}

INSTANTIATE_TEST_SUITE_P(Formats, LoadFailureRetry,
                         ::testing::Values(LoadFailureCase{"Interstitial", AdFormat::Interstitial,
                                                           "Max Int Ad Load Failed: "},
                                           LoadFailureCase{"Rewarded", AdFormat::Rewarded,
                                                           "Max Rewarded Ad Load Failed: "}),
                         [](const auto& info) { return std::string(info.param.name); });

// A full-screen ad that is closed or fails to display is followed at once by
// a new request, so the next moment finds one ready again.
struct ReloadCase {
  const char* name;
  friend void PrintTo(const ReloadCase& c, std::ostream* out) { *out << c.name; }
  bool displayFails;
  std::function<void(MediationSdk&)> show;
  std::function<bool(engine::SimulatedAdMediationSdk&)> ready;
};

class ReloadAfterShow : public AdsFixture, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadAfterShow, TheNextAdIsRequestedAtOnce) {
  if (GetParam().displayFails) settings.adMediation.displayFailureRate = 1.0;
  MediationSdk& service = addService();
  ASSERT_TRUE(runUntil([&] { return GetParam().ready(mediation()); }, 10.0));
  GetParam().show(service);
  runFor(0.1);
  // A failed display leaves no ad on screen, so only the other cases have one to close.
  if (!GetParam().displayFails) {
    ASSERT_TRUE(mediation().shownFullScreenAd().has_value());
    ASSERT_TRUE(mediation().closeShownAd());
  }
  runFor(0.1);
  EXPECT_FALSE(GetParam().ready(mediation()));
  // A request made at once is answered within these 2 s; one held back by a 3 s retry delay would
  // still be missing.
  runFor(kLoadSeconds);
  EXPECT_TRUE(GetParam().ready(mediation()));
}

namespace {
const auto kInterstitialReady = [](engine::SimulatedAdMediationSdk& sdk) {
  return sdk.isInterstitialReady("med-interstitial");
};
const auto kAppOpenReady = [](engine::SimulatedAdMediationSdk& sdk) { return sdk.isAppOpenReady("med-app-open"); };
const auto kShowInterstitial = [](MediationSdk& service) { service.ShowInterstitial(); };
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Formats, ReloadAfterShow,
    ::testing::Values(ReloadCase{"InterstitialClosed", false, kShowInterstitial,
                                 kInterstitialReady},
                      ReloadCase{"InterstitialDisplayFailed", true, kShowInterstitial,
                                 kInterstitialReady},
                      ReloadCase{"AppOpenClosed", false,
                                 [](MediationSdk& service) { service.ShowOpenAdIfReady(); }, kAppOpenReady}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, AnInterstitialRequestWithNothingReadyShowsAndLogsNothing) {
  MediationSdk& service = addService();
  // Drops whatever adding the service logged. The 0.1 s that follow end before either ad SDK has
  // started, so no ad can be ready.
  engine::Log::shared().clear();
  service.ShowInterstitial();
  runFor(0.1);
  EXPECT_FALSE(mediation().shownFullScreenAd().has_value());
  EXPECT_TRUE(engine::Log::shared().lines().empty());
}
