/*
 * Shows an ad of each format and reads back the analytics event stored for its impression, then
 * checks what happens to app-open ads when the application pauses and resumes. The revenue test
 * works in a fixed order: collection is switched on, the ads load, one ad is shown, and its event
 * is read from the analytics database. The resume tests read no events; they count load failures
 * and look at which ad is on screen.
 */
#include <functional>
#include <string>
#include <variant>

#include "tests/mediation/AdsFixture.h"

using engine::AdFormat;

struct ImpressionCase {
  const char* name;
  friend void PrintTo(const ImpressionCase& c, std::ostream* out) { *out << c.name; }
  const char* adUnit;
  const char* formatLabel;
  std::function<void(MediationSdk&)> show;
};

class ImpressionRevenue : public AdsFixture, public ::testing::WithParamInterface<ImpressionCase> {};

TEST_P(ImpressionRevenue, EachImpressionGivesOneAdImpressionEventWithItsSixParameters) {
  MediationSdk& service = addService();
  // Has to precede the show, since an impression before collection is on would not be stored. It
  // steps a varying number of frames, so the wait below allows the full start-up and load time
  // again.
  waitForAnalyticsCollection();
  // Every format has loaded 2 s after the 1 s start-up.
  runFor(kMediationStartUpSeconds + kLoadSeconds + 0.2);
  GetParam().show(service);
  runFor(1.0);

  const auto events = storedEvents();
  // Stops the test on a wrong count, because the indexing below relies on it.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "ad_impression");
  const auto& p = events[0].parameters;
  ASSERT_EQ(p.size(), 6u);
  const auto text = [](const engine::AnalyticsParameter& parameter) {
    return std::get<std::string>(parameter.value);
  };
  EXPECT_EQ(p[0].name, "ad_platform");
  EXPECT_EQ(text(p[0]), "AppLovin");
  EXPECT_EQ(p[1].name, "ad_source");
  EXPECT_EQ(text(p[1]), "Network A");
  EXPECT_EQ(p[2].name, "ad_unit_name");
  EXPECT_EQ(text(p[2]), GetParam().adUnit);
  EXPECT_EQ(p[3].name, "ad_format");
  EXPECT_EQ(text(p[3]), GetParam().formatLabel);
  EXPECT_EQ(p[4].name, "value");
  // std::get throws when the variant holds another type, so the type is checked first. The bounds
  // are the last two values the fixture gives every format.
  ASSERT_TRUE(std::holds_alternative<double>(p[4].value));
  EXPECT_GE(std::get<double>(p[4].value), 0.01);
  EXPECT_LE(std::get<double>(p[4].value), 0.02);
  EXPECT_EQ(p[5].name, "currency");
  EXPECT_EQ(text(p[5]), "USD");
}

// The rewarded callbacks can stay empty: the test runs 1 s of a 10 s ad, too little to earn the
// reward.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImpressionRevenue,
    ::testing::Values(
        ImpressionCase{"Interstitial", "med-interstitial", "INTER",
                       [](MediationSdk& s) { s.ShowInterstitial(); }},
        ImpressionCase{"Rewarded", "med-rewarded", "REWARDED",
                       [](MediationSdk& s) { s.ShowRewarded([] {}, [] {}); }},
        ImpressionCase{"AppOpen", "med-app-open", "APP_OPEN",
                       [](MediationSdk& s) { s.ShowOpenAdIfReady(); }},
        ImpressionCase{"Banner", "med-banner", "BANNER", [](MediationSdk& s) { s.ShowMaxBanner(); }},
        ImpressionCase{"MediumRectangle", "med-mrec", "MREC",
                       [](MediationSdk& s) { s.ShowMaxMREC(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- app-open ad on resume -------------------------------------------------------

class AppOpenOnResumeTest : public AdsFixture {
 protected:
  void startService() {
    addService();
    // Subscribed before any frame has run, so the very first failure, about 3 s in, is counted
    // too.
    mediation().subscribe(AdFormat::AppOpen, engine::AdEventKind::LoadFailed,
                          [this](const engine::AdEvent&) { ++appOpenLoadFailures; });
  }
  int appOpenLoadFailures = 0;
};

TEST_F(AppOpenOnResumeTest, ResumingShowsAReadyAppOpenAdAndPausingDoesNot) {
  startService();
  ASSERT_TRUE(runUntil([&] { return mediation().isAppOpenReady("med-app-open"); }, 10.0));
  world().setApplicationPaused(true);
  runFor(0.1);
  EXPECT_FALSE(mediation().shownFullScreenAd().has_value());
  world().setApplicationPaused(false);
  runFor(0.1);
  // The optional is dereferenced on the next line, so an empty one has to end the test here.
  ASSERT_TRUE(mediation().shownFullScreenAd().has_value());
  EXPECT_EQ(mediation().shownFullScreenAd()->format, AdFormat::AppOpen);
}

TEST_F(AppOpenOnResumeTest, ResumingWithNoneReadyRequestsOneAndShowsNothing) {
  // Nothing ever fills, so each request answers with a load failure.
  settings.adMediation.appOpen.fillRate = 0.0;
  startService();
  ASSERT_TRUE(runUntil([&] { return appOpenLoadFailures == 1; }, 10.0));
  world().setApplicationPaused(true);
  // Each window is 2.2 s, enough for one request with its 2 s latency. Together they last 4.4 s,
  // less than the 5 s that a 3 s retry delay plus the latency would take, so the second failure
  // has to come from a request made on resuming.
  runFor(kLoadSeconds + 0.2);
  EXPECT_EQ(appOpenLoadFailures, 1);
  world().setApplicationPaused(false);
  runFor(kLoadSeconds + 0.2);
  EXPECT_EQ(appOpenLoadFailures, 2);
  EXPECT_FALSE(mediation().shownFullScreenAd().has_value());
}
